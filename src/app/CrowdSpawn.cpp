/*
 * Stands a crowd in the active scene, drawn from the pools of the first wave found. The wave's
 * usable rows are copied and their amounts summed, the portal positions become centres for a
 * search over the navmesh, and each enemy then gets its row and its place from the same index. The
 * wave, its rows, the navmesh and the room are checked before the first enemy is taken from a
 * pool, so a refusal for one of these leaves the field without a partial crowd.
 */
#include "app/CrowdSpawn.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "waves/Portal.h"
#include "waves/Wave.h"

namespace bulwark {

namespace {

Wave* FirstWave(Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i)
        for (Wave* wave : scene.Root(i).GetComponentsInChildren<Wave>(true)) return wave;
    return nullptr;
}

// Mesh points a unit apart around the portals, nearest a portal first, in squares growing
// until `count` are found (or the squares reach 100 units).
std::vector<Vector3> Places(NavigationSystem& nav, const std::vector<Vector3>& portals, int count) {
    std::vector<std::pair<float, Vector3>> found;
    // Holds the grid cells already tried, so portals close together and the smaller squares swept
    // earlier add no cell twice. A cell stays in it even when the mesh had no point there.
    std::set<std::pair<int, int>> seen;
    // The reach runs 8, 16, 32, 64, since the next doubling, 128, is over the bound. The count is
    // tested only between whole squares, so the sort below sees all portals swept to the same
    // reach.
    for (int reach = 8; reach <= 100 && static_cast<int>(found.size()) < count; reach *= 2) {
        for (const Vector3& portal : portals)
            for (int dz = -reach; dz <= reach; ++dz)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int x = static_cast<int>(std::lround(portal.x)) + dx;
                    const int z = static_cast<int>(std::lround(portal.z)) + dz;
                    if (!seen.insert({x, z}).second) continue;
                    // The radius is far below the one-unit step, so neighbouring cells cannot be
                    // pulled onto the same spot.
                    auto p = nav.SamplePosition({static_cast<float>(x), portal.y, static_cast<float>(z)}, 0.05f);
                    if (!p) continue;
                    float d = 1e9f;
                    for (const Vector3& q : portals) d = std::min(d, (*p - q).SqrMagnitude());
                    found.emplace_back(d, *p);
                }
    }
    // Stable, so places equally far from a portal keep the order they were found in.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Vector3> out;
    for (size_t i = 0; i < found.size() && static_cast<int>(i) < count; ++i) out.push_back(found[i].second);
    return out;
}

// The row of the i-th enemy: rows take turns in proportion to their amounts.
const WaveEnemiesInfo* RowOf(const std::vector<WaveEnemiesInfo>& rows, int total, int i) {
    // With amounts 3 and 2 the total is 5: indices 0 to 2 take the first row, 3 and 4 the second,
    // and 5 starts over with the first. The total must be the sum of these same rows, or the walk
    // could run off the end and return null.
    int k = i % total;
    for (const WaveEnemiesInfo& row : rows) {
        if (k < row.Amount()) return &row;
        k -= row.Amount();
    }
    return nullptr;
}

}  // namespace

std::string SpawnCrowd(Engine& engine, int count) {
    Scene& scene = engine.ActiveScene();
    Wave* wave = FirstWave(scene);
    if (!wave) return "scene " + scene.Name() + " has no wave to take a crowd's enemies from";
    std::vector<WaveEnemiesInfo> rows;
    int total = 0;
    for (const WaveEnemiesInfo& row : wave->_enemies)
        if (row.EnemyPool() && row.Amount() > 0) {
            rows.push_back(row);
            total += row.Amount();
        }
    if (rows.empty()) return "wave " + wave->GetGameObject().Path() + " has no enemies to make a crowd of";
    std::vector<Vector3> portals;
    for (Portal* portal : wave->portals)
        if (portal) portals.push_back(portal->SpawnPoint().Position());
    if (portals.empty()) portals.push_back(wave->GetTransform().Position());
    NavigationSystem& nav = engine.System<NavigationSystem>();
    if (!nav.EnsureNavMesh()) return "scene " + scene.Name() + " has no navmesh to stand a crowd on";
    const std::vector<Vector3> places = Places(nav, portals, count);
    if (static_cast<int>(places.size()) < count)
        return "scene " + scene.Name() + " has room for " + std::to_string(places.size()) + " enemies by its portals, not " +
               std::to_string(count);
    for (int i = 0; i < count; ++i) {
        const WaveEnemiesInfo& row = *RowOf(rows, total, i);
        EnemyController* enemy = row.EnemyPool()->Get();
        // Enemies placed before this point stay on the field.
        if (!enemy) return "pool " + row.EnemyPool()->GetGameObject().Path() + " gave no enemy";
        enemy->ChangeHealth(row.Health());
        enemy->ChangeDamage(row.Damage());
        enemy->SetCoinsReward(row.CoinsReward());
        // Position comes before showing and targeting, so both work from the enemy's final place.
        enemy->SetPosition(places[static_cast<size_t>(i)]);
        enemy->BecameVisible();
        enemy->ChooseTarget();
    }
    return {};
}

}  // namespace bulwark
