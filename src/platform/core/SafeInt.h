#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace bulwark {

// Saturating arithmetic on the game's 32-bit amounts (health, damage, coins, prices, wave totals):
// a result beyond the int32 range stops at its limit instead of overflowing.
//   int32_t remaining = SafeInt::Sub(Health(), info.Damage());
//   wallet = SafeInt::Add(wallet, reward);
namespace SafeInt {

inline constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
inline constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

constexpr int32_t Clamp(int64_t v) {
    return v > kMax ? kMax : v < kMin ? kMin : static_cast<int32_t>(v);
}

constexpr int32_t Add(int32_t a, int32_t b) { return Clamp(static_cast<int64_t>(a) + b); }
constexpr int32_t Sub(int32_t a, int32_t b) { return Clamp(static_cast<int64_t>(a) - b); }
constexpr int32_t Mul(int32_t a, int32_t b) { return Clamp(static_cast<int64_t>(a) * b); }
constexpr int32_t Neg(int32_t a) { return Clamp(-static_cast<int64_t>(a)); }

// A real-valued amount (a damage times a crit factor, a price times a growth) as an int32,
// truncated toward zero like a cast, saturated at the limits; NaN gives 0.
inline int32_t FromReal(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(kMax)) return kMax;
    if (v <= static_cast<double>(kMin)) return kMin;
    return static_cast<int32_t>(v);
}
inline int32_t MulReal(int32_t a, double factor) { return FromReal(static_cast<double>(a) * factor); }

}  // namespace SafeInt
}  // namespace bulwark
