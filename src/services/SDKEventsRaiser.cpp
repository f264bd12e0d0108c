/*
 * Turns wave starts, wave ends and losses into "level_start" and "level_finish" analytics events.
 * Inject fills in the objects to listen to, Start subscribes to them, and the handlers combine the
 * current wave number with the time since LevelStarted last ran. Everything leaves through
 * SendEvent.
 */
#include "services/SDKEventsRaiser.h"

#include <cmath>

#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/sdk/AnalyticsService.h"
#include "player/PlayerController.h"
#include "waves/WavesController.h"

namespace bulwark {

void SDKEventsRaiser::Inject(Container& container) {
    // A reference set in content wins; the container only fills the empty ones.
    if (!_castle) _castle = container.TryResolve<Castle>();
    if (!_wavesController) _wavesController = container.TryResolve<WavesController>();
    if (!_player) _player = container.TryResolve<PlayerController>();
}

void SDKEventsRaiser::Start() {
    if (_wavesController) {
        _wavesController->WaveStarted.Add(this, &SDKEventsRaiser::OnWaveStarted);
        _wavesController->WaveEnded.Add(this, &SDKEventsRaiser::OnWaveEnded);
    } else {
        Log::Error("SDKEventsRaiser " + GetGameObject().Path() + " has no _wavesController: waves are not reported");
    }
    // The fall of the castle and the death of the hero both count as a loss. Either object may be
    // absent, and then that way of losing is not reported.
    if (_castle) _castle->AllBuildingsDestroyed.Add(this, &SDKEventsRaiser::OnLost);
    if (_player && _player->DamageReciever())
        _player->DamageReciever()->Died.Add(this, [this](Attacker* const&) { OnLost(); });
}

int32_t SDKEventsRaiser::CurrentLevel() const { return _wavesController ? _wavesController->WaveNumber() : 0; }

// The engine's real-time clock: the wall clock in a window, the simulated one in a headless
// run, so a replayed or bot-played run reports the times it played.
int32_t SDKEventsRaiser::PassLevelTime() const {
    // A negative start time means that no level has started yet.
    if (_startLevelTime < 0) return 0;
    double seconds = Engine::Current().GetTime().realTime - _startLevelTime;
    // The tiny addition makes up for rounding in the subtraction: a difference of 2.9999999999
    // counts as 3 seconds, where floor alone would give 2. A clock that stands still or runs back
    // gives 0.
    return seconds <= 0 ? 0 : static_cast<int32_t>(std::floor(seconds + 1e-9));
}

void SDKEventsRaiser::OnWaveStarted() { LevelStarted(CurrentLevel()); }

// The wave number is taken as already moved on to the next wave here, so a reading of 5 reports
// level 4 as won. OnLost uses the number as it stands.
void SDKEventsRaiser::OnWaveEnded() { LevelEnded(CurrentLevel() - 1, "win", PassLevelTime()); }

void SDKEventsRaiser::OnLost() { LevelEnded(CurrentLevel(), "lose", PassLevelTime()); }

void SDKEventsRaiser::LevelStarted(int32_t level) {
    _startLevelTime = Engine::Current().GetTime().realTime;
    SendEvent("level_start", {{"level_number", level}});
    Log::Info("Level started: " + std::to_string(level));
}

void SDKEventsRaiser::LevelEnded(int32_t level, const std::string& result, int32_t time) {
    SendEvent("level_finish", {{"level_number", level}, {"result", result}, {"time", time}});
    Log::Info("Level finished: " + std::to_string(level) + "; Result: " + result + "; Time: " + std::to_string(time));
}

void SDKEventsRaiser::SendEvent(const std::string& message, const AnalyticsParams& data) {
    Analytics* sdk = AnalyticsService::Current();
    // Without an analytics service the event is dropped, but the callers still write their log
    // lines.
    if (!sdk) return;
    sdk->LogEvent(message, data);
    sdk->Flush();
}

void SDKEventsRaiser::Reflect(FieldSet& f) {
    f.Field("_player", _player);
    f.Field("_castle", _castle);
    f.Field("_wavesController", _wavesController);
}

BULWARK_COMPONENT(SDKEventsRaiser)

}  // namespace bulwark
