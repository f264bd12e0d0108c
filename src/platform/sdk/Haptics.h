#pragma once

#include <string_view>

namespace bulwark {

// The haptic patterns a phone's haptics library offers by name.
enum class HapticPreset { Selection, LightImpact, MediumImpact, HeavyImpact, Success, Warning, Failure };

std::string_view HapticPresetName(HapticPreset preset);

// The platform's haptics library. A phone build plays the presets on its motor; the desktop,
// which has none, records them (RecordingHaptics).
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace bulwark
