#pragma once

#include <cstddef>
#include <vector>

#include "platform/sdk/Haptics.h"

namespace bulwark {

// The desktop stand-in for the haptics library: it keeps every preset played, in order.
class RecordingHaptics : public Haptics {
public:
    void Play(HapticPreset preset) override { played_.push_back(preset); }

    const std::vector<HapticPreset>& Played() const { return played_; }
    size_t Count() const { return played_.size(); }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPreset> played_;
};

}  // namespace bulwark
