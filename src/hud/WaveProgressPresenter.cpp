/*
 * Translates wave and boss events into calls on the wave bar's view. A wave's start chooses the
 * simple or the boss display and begins listening for enemy deaths, which become a share of the
 * wave. When a boss spawns, the bar is remade to show health and follows that boss's damage until
 * its death. The wave's end stops the death count and hides the bar.
 */
#include "hud/WaveProgressPresenter.h"

#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "hud/WaveProgressView.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/di/Container.h"
#include "waves/BossWave.h"
#include "waves/Wave.h"
#include "waves/WavesController.h"

namespace bulwark {

void WaveProgressPresenter::Inject(Container& container) {
    // A controller set by the scene wins over the container's. Awake requires one, so this has to
    // run before it.
    if (!_wavesController) _wavesController = container.TryResolve<WavesController>();
}

void WaveProgressPresenter::Awake() {
    BULWARK_GUARD(_wavesController && _waveProgressView, "has no WavesController or no WaveProgressView");
    Subscribe(_wavesController->WaveStarted, &WaveProgressPresenter::OnWaveStarted);
    Subscribe(_wavesController->WaveEnded, &WaveProgressPresenter::OnWaveEnded);
}

// Handles each wave's start by replacing the wave, its life watch and the boss cast together; the
// later handlers rely on these three matching.
void WaveProgressPresenter::OnWaveStarted() {
    // Taken out first, so a wave begun while one runs never counts a death twice.
    EnemyController::Died.Remove(this, &WaveProgressPresenter::OnEnemyDied);
    EnemyController::Died.Add(this, &WaveProgressPresenter::OnEnemyDied);
    _currentWave = _wavesController->CurrentWave();
    _waveLife = _currentWave ? _currentWave->Life() : LifeWatch();
    // Null for an ordinary wave and for no wave at all; both get the simple display.
    _currentBossWave = dynamic_cast<BossWave*>(_currentWave);
    if (_currentBossWave) {
        _waveProgressView->ShowBossWave();
        // Kept after the wave; a boss wave played again is listened to once, not twice.
        _currentBossWave->BossSpawned.Remove(this, &WaveProgressPresenter::OnBossSpawned);
        _currentBossWave->BossSpawned.Add(this, &WaveProgressPresenter::OnBossSpawned);
    } else {
        _waveProgressView->ShowSimpleWave();
    }
}

void WaveProgressPresenter::OnEnemyDied(EnemyController* const&) {
    // Died is shared by all enemies, so a death can arrive when the wave object is gone; the watch
    // is checked before the pointer is used.
    if (!_currentWave || !_waveLife.IsAlive()) return;
    const int32_t total = _currentWave->EnemiesAmount();
    // A wave without enemies has nothing to count down: it reads as done.
    const float progress = total > 0 ? static_cast<float>(_currentWave->DiedEnemies()) / static_cast<float>(total) : 1.0f;
    // Passes the share of dead enemies, not of those left: 3 dead of 12 gives 0.25.
    _waveProgressView->UpdateWaveProgress(progress);
}

void WaveProgressPresenter::OnBossSpawned() {
    // Listens to every boss wave it saw begin; only the one running now turns the bar.
    if (!_currentBossWave || !_waveLife.IsAlive()) return;
    _waveProgressView->RemakeToHealthBar();
    _boss = _currentBossWave->Boss();
    // The bar has already changed by now; without a boss or its health holder there is just
    // nothing to listen to.
    if (!_boss || !_boss->DamageReciever()) return;
    _boss->DamageReciever()->Damaged.Add(this, &WaveProgressPresenter::OnBossDamaged);
    _boss->OnDied.Add(this, &WaveProgressPresenter::OnBossDied);
}

void WaveProgressPresenter::OnBossDamaged(const DamageInfo&) {
    if (!_boss) return;
    // Dereferenced without a check because OnBossSpawned subscribes only when the holder exists.
    const DamageReciever& health = *_boss->DamageReciever();
    // The share of health left: 30 of 120 gives 0.25, and a maximum of 0 reads as empty.
    const float share = health.MaxHealth() > 0 ? static_cast<float>(health.Health()) / static_cast<float>(health.MaxHealth()) : 0.0f;
    _waveProgressView->UpdateBossProgress(share);
}

// Both handlers come off while _boss still points to the enemy; clearing it afterwards makes the
// boss handlers return early.
void WaveProgressPresenter::OnBossDied(EnemyController* const&) {
    if (!_boss) return;
    _boss->OnDied.Remove(this, &WaveProgressPresenter::OnBossDied);
    _boss->DamageReciever()->Damaged.Remove(this, &WaveProgressPresenter::OnBossDamaged);
    _boss = nullptr;
}

void WaveProgressPresenter::OnWaveEnded() {
    // Deaths between waves no longer move the bar. The boss's own handlers are not touched here;
    // OnBossDied removes them.
    EnemyController::Died.Remove(this, &WaveProgressPresenter::OnEnemyDied);
    _waveProgressView->Hide();
}

void WaveProgressPresenter::Reflect(FieldSet& f) {
    f.Field("_wavesController", _wavesController);
    f.Field("_waveProgressView", _waveProgressView);
}

BULWARK_COMPONENT(WaveProgressPresenter)

}  // namespace bulwark
