/*
 * Overloads that let one tween template animate several value types: Lerp turns eased progress
 * into a value, and Offset turns a relative end into an absolute one.
 */
#pragma once

#include <cmath>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace bulwark::TweenValue {

// Unclamped interpolation: Back and Elastic easings and curves overshoot on purpose.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Worked in double so that b - a cannot overflow an int; rounds to nearest with halves away from
// zero, so 0 to 5 at 0.5 gives 3.
inline int Lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }

// End value of a relative tween.
inline float Offset(float a, float b) { return a + b; }
inline int Offset(int a, int b) { return a + b; }
inline Vector2 Offset(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Offset(const Vector3& a, const Vector3& b) { return a + b; }
inline Color Offset(const Color& a, const Color& b) { return a + b; }
// Rotations combine by product, and the order matters: swapping a and b generally gives another
// rotation.
inline Quaternion Offset(const Quaternion& a, const Quaternion& b) { return a * b; }

}  // namespace bulwark::TweenValue
