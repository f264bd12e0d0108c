#pragma once

#include <cstdint>

namespace bulwark {

// Truncates toward zero; values beyond the int range give the nearest limit, NaN gives 0.
inline int32_t TruncateToInt(float value) {
    if (value != value) return 0;
    if (value >= 2147483647.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace bulwark
