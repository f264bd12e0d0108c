#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/BoundEvent.h"
#include "platform/core/Component.h"

namespace bulwark {

class Container;
class PlayerController;
class FieldSet;
class LevelLoaderSO;
class Wave;

// Starts the level's wave whose turn it is, and when it completes with the hero alive moves
// the level's saved wave index and the game-wide wave number on.
class WavesController : public Component {
public:
    static constexpr std::string_view CURRENT_WAVE_KEY = "current_wave_index";
    static constexpr std::string_view WAVES_COUNTER_KEY = "waves_passed";

    LevelLoaderSO* _levelLoaderSO = nullptr;
    std::vector<Wave*> _waves;
    // 1 or more: always play that wave (1-based) and save nothing.
    int32_t _waveToPlay = 0;
    // The hero, whose health decides whether a wave counts (from the container when unset).
    PlayerController* _playerController = nullptr;

    BoundEvent WavesCompleted;
    BoundEvent WaveStarted;
    BoundEvent WaveEnded;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Awake() override;

    void BeginWave();
    void ResetProgress();

    Wave* CurrentWave() const { return _currentWave; }
    int32_t WaveNumber() const;
    bool IsWavesCompleted() const;
    // The preference key of a level's wave index: "12current_wave_index".
    static std::string WaveIndexKey(int32_t levelNumber);

private:
    int32_t CurrentWaveIndex() const;
    void SetCurrentWaveIndex(int32_t value);
    void SetWaveNumber(int32_t value);
    int32_t LevelNumber() const;
    bool IsWaveActive() const { return _currentWave != nullptr; }
    void OnWaveCompleted(Wave* wave);
    bool IsHeroAlive();

    Wave* _currentWave = nullptr;
    std::vector<Wave*> _listenedWaves;
};

}  // namespace bulwark
