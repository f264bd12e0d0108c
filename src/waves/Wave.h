#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/routines/Routine.h"
#include "waves/WaveEnemiesInfo.h"

namespace bulwark {

class EnemyController;
class FieldSet;
class Portal;

// One wave of a level: opens its portals, spawns every table row's enemies spread over the
// wave's duration, counts deaths and completes when as many enemies have died as it holds.
class Wave : public Component {
public:
    using WaveEnemiesInfo = bulwark::WaveEnemiesInfo;

    std::vector<Portal*> portals;
    float spawnDelay = 1.0f;
    std::vector<WaveEnemiesInfo> _enemies;
    float _duration = 10.0f;

    Event<> Completed;
    Event<> Started;

    void Reflect(FieldSet& f);

    void Init(std::vector<Portal*> newPortals);
    void BeginSpawn();

    int32_t EnemiesAmount() const;
    int32_t DiedEnemies() const { return _diedEnemies; }
    // 0 for a wave whose table holds no enemies.
    float Progress() const;

protected:
    virtual void OnEnemiesDied();

    // Takes one enemy of the row from its pool and readies it at a random portal.
    EnemyController* SpawnEnemy(const WaveEnemiesInfo& info);
    void StopCountingDeaths();
    void ShowPortals();
    void HidePortals();

private:
    Routine SpawnEnemies(WaveEnemiesInfo info);
    void OnEnemyDied(EnemyController* const& enemy);
    const Transform& ChooseSpawnPoint() const;

    int32_t _diedEnemies = 0;
};

}  // namespace bulwark
