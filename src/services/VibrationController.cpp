/*
 * Plays haptic pulses when the player's stored choice allows them. The play methods read that
 * choice from PlayerPrefs once and then use the cached flag, while IsEnabled and Toggle read it
 * again on every call. Both pulses pass through Play and share its time limit.
 */
#include "services/VibrationController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/HapticsService.h"

namespace bulwark {

namespace {
// The sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts are needed because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool VibrationController::IsEnabled() {
    LoadCurrentState();
    return _isEnabled;
}

void VibrationController::PlayDamagedVibration() {
    EnsureLoaded();
    if (_isEnabled) Play(HapticPreset::Selection);
}

void VibrationController::PlayDiedVibration() {
    EnsureLoaded();
    if (_isEnabled) Play(HapticPreset::MediumImpact);
}

void VibrationController::Toggle() {
    // Reloading first makes the flip start from the stored choice, not a stale flag. An unreadable
    // value counts as on, so toggling it stores "False".
    LoadCurrentState();
    _isEnabled = !_isEnabled;
    SaveCurrentState();
}

void VibrationController::ResetState() {
    _isEnabled = true;
    _lastPlayedTime = 0;
    loaded_ = false;
    reportedUnreadable_ = false;
}

void VibrationController::Play(HapticPreset presetType) {
    const float now = Time::TimeSinceStart();
    // After a pulse at 1.00 s, one at 1.04 s is dropped and one at 1.07 s plays. A dropped request
    // leaves the time alone, so a stream of hits cannot hold back the next pulse.
    if (now - _lastPlayedTime < BUFFER_SIZE) return;  // dropped, not queued
    if (Haptics* haptics = HapticsService::Current()) haptics->Play(presetType);
    _lastPlayedTime = now;
}

void VibrationController::LoadCurrentState() {
    loaded_ = true;
    // With nothing stored yet, vibration starts on and that default is written at once.
    if (!PlayerPrefs::HasKey(VIBRATION_STATE_KEY)) {
        _isEnabled = true;
        SaveCurrentState();
        return;
    }
    const std::string stored = PlayerPrefs::GetString(VIBRATION_STATE_KEY);
    if (EqualsIgnoringCase(stored, "True")) {
        _isEnabled = true;
    } else if (EqualsIgnoringCase(stored, "False")) {
        _isEnabled = false;
    } else {
        // Never written by the game: vibration stays on, and the value is left for the next toggle.
        if (!reportedUnreadable_)
            Log::Warning("Stored vibration state '" + stored + "' is neither True nor False; vibration stays on");
        reportedUnreadable_ = true;
        _isEnabled = true;
    }
}

void VibrationController::SaveCurrentState() { PlayerPrefs::SetString(VIBRATION_STATE_KEY, _isEnabled ? "True" : "False"); }

void VibrationController::EnsureLoaded() {
    if (!loaded_) LoadCurrentState();
}

}  // namespace bulwark
