#include "economy/BigNumbersFormatter.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace bulwark {

namespace {
// Two decimals of a value of at least 1, half away from zero (printf would round exact ties to
// even), with a '.' as the decimal point whatever the C locale says.
std::string TwoDecimals(float value, const char* suffix) {
    const double finite = std::fmin(static_cast<double>(value), std::numeric_limits<float>::max());
    const double hundredths = std::round(finite * 100.0);
    const double whole = std::floor(hundredths / 100.0);
    const int cents = static_cast<int>(hundredths - whole * 100.0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f.%02d%s", whole, cents, suffix);
    return buf;
}

std::string Shortened(float x, bool* done) {
    *done = true;
    if (x / BigNumbersFormatter::M_VALUE >= 1) return TwoDecimals(x / BigNumbersFormatter::M_VALUE, "M");
    if (x / BigNumbersFormatter::K_VALUE >= 1) return TwoDecimals(x / BigNumbersFormatter::K_VALUE, "K");
    *done = false;
    return {};
}
}  // namespace

std::string BigNumbersFormatter::FormatValue(int32_t value) {
    bool done = false;
    std::string text = Shortened(static_cast<float>(value), &done);
    return done ? text : std::to_string(value);
}

std::string BigNumbersFormatter::FormatValue(float value) {
    bool done = false;
    std::string text = Shortened(value, &done);
    if (done) return text;
    // Not a number reads as 0; anything below the int range as its lowest value.
    if (std::isnan(value)) return "0";
    if (value <= static_cast<float>(std::numeric_limits<int32_t>::min()))
        return std::to_string(std::numeric_limits<int32_t>::min());
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace bulwark
