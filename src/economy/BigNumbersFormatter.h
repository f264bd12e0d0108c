#pragma once

#include <cstdint>
#include <string>

namespace bulwark {

// Shortens large numbers for prices and balances: 1500 is "1.50K", 2000000 is "2.00M".
class BigNumbersFormatter {
public:
    static constexpr float K_VALUE = 1000.0f;
    static constexpr float M_VALUE = 1000000.0f;

    // At least a million in millions, at least a thousand in thousands, both with exactly two
    // decimals rounded half away from zero; anything smaller (negatives too) in plain digits.
    static std::string FormatValue(int32_t value);
    // The same thresholds; below a thousand the value truncated toward zero.
    static std::string FormatValue(float value);
};

}  // namespace bulwark
