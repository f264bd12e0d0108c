#pragma once

#include "platform/events/Event.h"
#include "waves/Wave.h"

namespace bulwark {

class FieldSet;

// A wave that ends with a boss: once its ordinary enemies are dead it spawns the boss row's
// enemy and completes when that one dies.
class BossWave : public Wave {
public:
    WaveEnemiesInfo _boss;

    Event<> BossSpawned;

    void Reflect(FieldSet& f);

    EnemyController* Boss() const { return _bossEnemy; }

protected:
    void OnEnemiesDied() override;

private:
    void OnBossDied(EnemyController* const& boss);

    EnemyController* _bossEnemy = nullptr;
};

}  // namespace bulwark
