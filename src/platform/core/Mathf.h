/*
 * Stateless float helpers for clamping, blending, comparing and stepping values, with angle
 * differences in degrees.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace bulwark::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude but has a floor of 8e-6, so values near zero
    // can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// Wraps an angle in degrees into [-180, 180).
inline float DeltaAngle(float current, float target) {
    // fmod keeps the dividend's sign, so one correction is enough: 350 to 10 gives -340, then 20.
    float d = std::fmod(target - current, 360.0f);
    if (d < -180.0f) d += 360.0f;
    if (d >= 180.0f) d -= 360.0f;
    return d;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target prevents overshoot; a negative maxDelta never gets here and moves away.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace bulwark::Mathf
