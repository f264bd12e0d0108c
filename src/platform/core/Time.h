#pragma once

#include <cstdint>

namespace bulwark {

// The clock of one engine. Scaled time follows the time scale; real time does not.
struct TimeState {
    double scaledTime = 0;    // game time since start (scaled)
    double realTime = 0;      // real time since start
    double fixedTime = 0;     // scaled time of the last fixed step
    float deltaTime = 0;      // scaled duration of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the current engine's clock, so components need no engine at hand.
class Time {
public:
    // Inside a fixed step: the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeSinceStart();
    static float RealtimeSinceStartup();
    static float TimeScale();
    // No bound is imposed: 0 pauses, negative values make scaled waits never finish.
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
};

}  // namespace bulwark
