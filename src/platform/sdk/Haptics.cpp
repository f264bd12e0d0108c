/*
 * Turns a haptic preset into its fixed text name, spelled like the enumerator.
 */
#include "platform/sdk/Haptics.h"

namespace bulwark {

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace bulwark
