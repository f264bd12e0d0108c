/*
 * Finds the fewest significant digits that parse back to the same float, then rewrites any
 * exponent form as plain digits.
 */
#include "platform/core/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bulwark {

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    int precision = 1;
    // Nine significant digits are enough to tell any two floats apart.
    for (; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    const char* e = std::strchr(buf, 'e');
    if (!e) return buf;
    // The same significant digits, written out without the exponent.
    int exponent = std::atoi(e + 1);
    // For 0.00001 the loop stops at "1e-05" with precision 1, giving 1 - 1 + 5 = 5 decimals; for
    // 10 it stops at "1e+01", and -1 is raised to 0.
    int decimals = std::max(0, std::min(precision, 9) - 1 - exponent);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    return buf;
}

}  // namespace bulwark
