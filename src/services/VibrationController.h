#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/sdk/Haptics.h"

namespace bulwark {

// The haptic tick on hits, at most one per BUFFER_SIZE seconds of game time, and the player's
// on/off choice for it. All static: it is used without an instance.
class VibrationController : public Component {
public:
    static constexpr float BUFFER_SIZE = 0.06f;
    static constexpr std::string_view VIBRATION_STATE_KEY = "vibration_state";

    // Loads the stored choice, then tells it.
    static bool IsEnabled();
    // The hit tick.
    static void PlayDamagedVibration();
    // A stronger pulse.
    static void PlayDiedVibration();
    // Flips the choice and stores it.
    static void Toggle();

    // Back to the state an app run starts with: not loaded, nothing played (tests, tools).
    static void ResetState();

private:
    static void Play(HapticPreset presetType);
    static void LoadCurrentState();
    static void SaveCurrentState();
    static void EnsureLoaded();

    static inline bool _isEnabled = true;
    static inline float _lastPlayedTime = 0;
    static inline bool loaded_ = false;
    static inline bool reportedUnreadable_ = false;
};

}  // namespace bulwark
