/*
 * Three-float vector maths: operators, axis constants, interpolation, projection and angles. Most
 * members are pure functions that return a new value, and only the compound operators change their
 * vector. Lengths and comparisons build on SqrMagnitude, and the functions that divide by a length
 * first deal with a zero or tiny one.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace bulwark {

// Left-handed, y up, z forward (the convention the game's content is authored in).
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors shorter than 1e-5 (or not finite) normalise to zero rather than to NaN; vectors
    // too long to square in a float are scaled down first.
    Vector3 Normalized() const {
        float m = Magnitude();
        if (m > 1e-5f && std::isfinite(m)) return *this / m;
        if (std::isinf(m)) {
            float k = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
            if (std::isfinite(k)) return (*this / k).Normalized();
        }
        return Zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(Right(), Up()) is (0, 0, 1), which is
    // Forward(), and swapping them gives Back().
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Keeps the result between a and b: t = 1.5 counts as 1 here, whereas LerpUnclamped would
        // go half the distance beyond b.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Returning the target itself prevents overshoot and rounding drift, so callers can
        // compare for arrival. With maxDelta 3, a point 10 away moves 3 and one 2 away lands
        // exactly. The zero test keeps a negative maxDelta from reaching 0 / 0.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Compares squares so that a vector within the limit costs no square root and comes back
        // unchanged. (3, 4, 0) with limit 2 has 25 > 4 and is scaled by 2 / 5 to (1.2, 1.6, 0).
        return sq > maxLength * maxLength ? v * (maxLength / std::sqrt(sq)) : v;
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
        float sq = normal.SqrMagnitude();
        // The limit applies to the squared length, so a normal shorter than about 1e-6 counts as
        // no plane and v is returned as it is.
        if (sq < 1e-12f) return v;
        // Dividing by the squared length means the normal need not be a unit vector. For v = (1,
        // 2, 3) and normal (0, 2, 0), the factor is 4 / 4 = 1, leaving (1, 0, 3).
        return v - normal * (Dot(v, normal) / sq);
    }
    // Unsigned angle in degrees.
    static float Angle(const Vector3& from, const Vector3& to);
    static Vector3 Min(const Vector3& a, const Vector3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 Max(const Vector3& a, const Vector3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

inline float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN. For (1, 0, 0) and (1, 1, 0) it is about 0.707, giving 45 degrees.
    float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * 57.29577951308232f;
}

}  // namespace bulwark
