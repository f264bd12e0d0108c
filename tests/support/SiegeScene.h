#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Template.h"
#include "platform/core/Vector3.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark {
class Building;
class Castle;
class EnemyController;
class EnemyPool;
class Portal;
}  // namespace bulwark

namespace bulwark::test {

// One enemy kind as the tests build it: how fast it walks, how far from its target it stops,
// how much health its template gives it.
struct EnemyKind {
    std::string name = "Orc";
    float speed = 5.0f;
    float reach = 0.5f;  // the mover's stopping distance
    int32_t health = 30;
};

// A baked 40 x 40 floor with a castle, enemy pools built from full enemy templates (agent,
// mover, punching attacker with two fists, animator on the content's Enemy controller, model,
// death effect) and portals. Static enemy events are reset on construction and destruction.
class SiegeScene {
public:
    explicit SiegeScene(Engine& engine);
    ~SiegeScene();
    SiegeScene(const SiegeScene&) = delete;
    SiegeScene& operator=(const SiegeScene&) = delete;

    // The buildings are made in one build with the castle, which sees them all on creation.
    Castle& BuildCastle(const std::vector<Vector3>& places, int32_t health = 100);
    EnemyPool& AddPool(const EnemyKind& kind = {});
    Portal& AddPortal(const std::string& name, const Vector3& at);

    // Takes an enemy from the pool and places it, as a wave would (without a portal).
    EnemyController& Spawn(EnemyPool& pool, const Vector3& at, int32_t health = 30);
    void Kill(EnemyController& enemy);
    void Damage(Building& building, int32_t damage);

    Engine& engine;
    Scene& scene;
    MemoryPrefsStore prefs;
    Castle* castle = nullptr;
    std::vector<Building*> buildings;

private:
    const Template& EnemyTemplate(const EnemyKind& kind);

    std::vector<std::unique_ptr<CodeTemplate>> templates_;
};

}  // namespace bulwark::test
