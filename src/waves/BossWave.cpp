/*
 * Puts a boss between the death of the ordinary enemies and the end of the wave: OnEnemiesDied
 * spawns it and OnBossDied raises Completed.
 */
#include "waves/BossWave.h"

#include "enemies/EnemyController.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void BossWave::OnEnemiesDied() {
    // The death counter stays subscribed until the boss dies.
    EnemyController* boss = SpawnEnemy(_boss);
    _bossEnemy = boss;
    if (boss) {
        boss->OnDied.Add(this, &BossWave::OnBossDied);
        boss->ChooseTarget();
    }
    BossSpawned.Raise();
}

void BossWave::OnBossDied(EnemyController* const& boss) {
    // Unsubscribing first keeps one boss from completing the wave twice.
    boss->OnDied.Remove(this, &BossWave::OnBossDied);
    StopCountingDeaths();
    HidePortals();
    Completed.Raise();
}

void BossWave::Reflect(FieldSet& f) {
    Wave::Reflect(f);
    f.Field("_boss", _boss);
}

BULWARK_COMPONENT(BossWave)

}  // namespace bulwark
