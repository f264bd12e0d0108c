#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/sdk/Analytics.h"

namespace bulwark {

class Attacker;
class Castle;
class PlayerController;
class FieldSet;
class WavesController;

// Reports every wave's start and end to analytics, calling the wave a level and numbering it
// with the game-wide wave number. Each report is sent at once.
class SDKEventsRaiser : public Component {
public:
    PlayerController* _player = nullptr;
    Castle* _castle = nullptr;
    WavesController* _wavesController = nullptr;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Start() override;

    void LevelStarted(int32_t level);
    void LevelEnded(int32_t level, const std::string& result, int32_t time);
    void SendEvent(const std::string& message, const AnalyticsParams& data);

    int32_t CurrentLevel() const;

private:
    // Whole seconds of real time since the last wave start; 0 before any.
    int32_t PassLevelTime() const;
    void OnWaveStarted();
    void OnWaveEnded();
    void OnLost();

    double _startLevelTime = -1;
};

}  // namespace bulwark
