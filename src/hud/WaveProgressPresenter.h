#pragma once

#include "combat/DamageInfo.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class BossWave;
class EnemyController;
class FieldSet;
class Wave;
class WavesController;
class WaveProgressView;

// Feeds the wave bar: deaths of the wave's enemies while a wave runs, and the boss's health
// from the moment a boss wave's boss comes out.
class WaveProgressPresenter : public Component {
public:
    // The level's controller; taken from the container when the scene leaves it empty.
    WavesController* _wavesController = nullptr;
    WaveProgressView* _waveProgressView = nullptr;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Awake() override;

    EnemyController* Boss() const { return _boss; }
    Wave* CurrentWave() const { return _currentWave; }

private:
    void OnWaveStarted();
    void OnWaveEnded();
    void OnEnemyDied(EnemyController* const& enemy);
    void OnBossSpawned();
    void OnBossDamaged(const DamageInfo& hit);
    void OnBossDied(EnemyController* const& enemy);

    EnemyController* _boss = nullptr;
    Wave* _currentWave = nullptr;
    BossWave* _currentBossWave = nullptr;
    LifeWatch _waveLife;
};

}  // namespace bulwark
