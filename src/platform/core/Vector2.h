/*
 * A pair of floats with the arithmetic, length and clamping that 2D positions and movements need.
 * Operators return new values, while the compound forms change the vector in place. The
 * length-based helpers all start from SqrMagnitude, which needs no square root.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace bulwark {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of both components, without a tolerance, so a vector holding NaN is not
    // even equal to itself.
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // As Vector3::Normalized: tiny or non-finite vectors give zero, huge ones are scaled first.
    Vector2 Normalized() const {
        float m = Magnitude();
        if (m > 1e-5f && std::isfinite(m)) return *this / m;
        if (std::isinf(m)) {
            // Dividing by the larger component makes it 1 in size, so the recursion goes one level
            // deep. (3e30, 4e30) becomes (0.75, 1), of length 1.25, and ends as (0.6, 0.8).
            float k = std::max(std::fabs(x), std::fabs(y));
            if (std::isfinite(k)) return (*this / k).Normalized();
        }
        return Zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.SqrMagnitude();
        return sq > maxLength * maxLength ? v * (maxLength / std::sqrt(sq)) : v;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace bulwark
