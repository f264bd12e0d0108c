#include "waves/WavesController.h"

#include <algorithm>

#include "combat/DamageReciever.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "waves/LevelLoaderSO.h"
#include "waves/Wave.h"

namespace bulwark {

std::string WavesController::WaveIndexKey(int32_t levelNumber) {
    return std::to_string(levelNumber) + std::string(CURRENT_WAVE_KEY);
}

void WavesController::Inject(Container& container) {
    if (!_playerController) _playerController = container.TryResolve<PlayerController>();
}

// A level without a hero (a siege, a test) counts every wave.
bool WavesController::IsHeroAlive() {
    if (!_playerController) return true;
    class DamageReciever* health = _playerController->DamageReciever();
    return !health || health->Health() > 0;
}

// Content stands for the editor here: the edit-time rules apply once, on creation.
void WavesController::Awake() {
    if (_waveToPlay < 0) {
        SetCurrentWaveIndex(0);
        _waveToPlay = 0;
    }
    _waveToPlay = std::min(_waveToPlay, static_cast<int32_t>(_waves.size()));
}

int32_t WavesController::LevelNumber() const {
    if (!_levelLoaderSO) {
        Log::Error("WavesController " + GetGameObject().Path() + " has no _levelLoaderSO; playing as level 1");
        return 1;
    }
    return _levelLoaderSO->CurrentLevel();
}

int32_t WavesController::CurrentWaveIndex() const { return PlayerPrefs::GetInt(WaveIndexKey(LevelNumber()), 0); }

void WavesController::SetCurrentWaveIndex(int32_t value) { PlayerPrefs::SetInt(WaveIndexKey(LevelNumber()), value); }

int32_t WavesController::WaveNumber() const { return PlayerPrefs::GetInt(WAVES_COUNTER_KEY, 1); }

void WavesController::SetWaveNumber(int32_t value) { PlayerPrefs::SetInt(WAVES_COUNTER_KEY, value); }

bool WavesController::IsWavesCompleted() const { return CurrentWaveIndex() == static_cast<int32_t>(_waves.size()); }

void WavesController::BeginWave() {
    if (IsWaveActive()) return;
    int32_t index = _waveToPlay != 0 ? _waveToPlay - 1 : CurrentWaveIndex();
    // A stored index below 0 can only come from a damaged store: the level starts over.
    if (index < 0) index = 0;
    if (index >= static_cast<int32_t>(_waves.size()) || !_waves[static_cast<size_t>(index)]) {
        Log::Warning("WavesController " + GetGameObject().Path() + ": level " + std::to_string(LevelNumber()) +
                     " has no wave " + std::to_string(index + 1) + " to begin (it has " +
                     std::to_string(_waves.size()) + "); nothing begins");
        return;
    }
    Wave* wave = _waves[static_cast<size_t>(index)];
    _currentWave = wave;
    if (std::find(_listenedWaves.begin(), _listenedWaves.end(), wave) == _listenedWaves.end()) {
        _listenedWaves.push_back(wave);
        wave->Completed.Add(this, [this, wave] { OnWaveCompleted(wave); });
    }
    wave->BeginSpawn();
    WaveStarted.Raise();
}

void WavesController::OnWaveCompleted(Wave* wave) {
    if (wave != _currentWave) return;  // a wave begun by something else
    if (_waveToPlay == 0 && IsHeroAlive()) {
        // The level's index and the game-wide number move on together, or neither does.
        PrefsTransaction together;
        SetCurrentWaveIndex(CurrentWaveIndex() + 1);
        SetWaveNumber(WaveNumber() + 1);
        together.Commit();
    }
    if (CurrentWaveIndex() == static_cast<int32_t>(_waves.size())) WavesCompleted.Raise();
    _currentWave = nullptr;
    WaveEnded.Raise();
    // A wave's end is a quiet moment: the store's last-good copy is refreshed, after the
    // listeners have saved what they save.
    PlayerPrefs::Backup();
}

void WavesController::ResetProgress() { SetCurrentWaveIndex(0); }

void WavesController::Reflect(FieldSet& f) {
    f.Field("_levelLoaderSO", _levelLoaderSO);
    f.Field("_waves", _waves);
    f.Field("_waveToPlay", _waveToPlay);
    f.Field("_playerController", _playerController);
    f.Field("WavesCompleted", WavesCompleted);
    f.Field("WaveStarted", WaveStarted);
    f.Field("WaveEnded", WaveEnded);
}

BULWARK_COMPONENT(WavesController)
BULWARK_OPERATIONS(WavesController, ops.Add("BeginWave", &WavesController::BeginWave);
                   ops.Add("ResetProgress", &WavesController::ResetProgress);)

}  // namespace bulwark
