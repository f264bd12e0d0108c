#pragma once

#include "SiegeLevel.h"

#include <memory>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavTypes.h"

class dtCrowd;

namespace bulwark {
class EnemyController;
class NavigationSystem;
class NavMeshAgent;
}  // namespace bulwark

namespace bulwark::bench {

// How a benchmark wave stands on Level 1 when it appears.
enum class WaveLayout {
    Spread,  // evenly over the whole field in front of the castle, as far apart as the field allows
    Packed,  // a unit apart (closer only when that does not fit) on the field nearest the portals
};

// Where one enemy of a wave stands, where its agent walks and its crowd settings.
struct WaveSlot {
    Vector3 at;
    Vector3 destination;
    NavAgentParams params;
};

// Level 1 with a wave of goblins, orcs and trolls in a wave's mix, placed, shown and sent off
// to their nearest building as a wave's spawn would.
struct SiegeWave : SiegeLevel {
    std::vector<NavMeshAgent*> agents;
    std::vector<EnemyController*> enemies;
    std::vector<WaveSlot> slots;  // as each stood when it appeared
    float spacing = 0;            // between neighbours in the layout, in units

    NavigationSystem& Nav();
    // Spawns `n` enemies in `layout`; false when the field has no room for them.
    bool SpawnWave(int n, WaveLayout layout);
    // Agents walking faster than a slow shuffle.
    double WalkingShare() const;

private:
    std::vector<Vector3> Places(int n, WaveLayout layout);
    std::vector<Vector3> Grid(float step);
    EnemyController& Spawn(const char* pool, const Vector3& at);
};

// A bare DetourCrowd of a wave's slots: same mesh, settings, places and goals, driven the way
// the Detour demo drives it (every agent pushes on to its goal for ever).
class BareCrowd {
public:
    BareCrowd(SiegeWave& wave);
    ~BareCrowd();
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;
    void Update(float dt);

private:
    dtCrowd* crowd_;
};

}  // namespace bulwark::bench
