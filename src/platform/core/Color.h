/*
 * A colour of four float channels with arithmetic, blending and hex text. The operators treat
 * alpha like the other channels and do not clamp, so a sum or a scaled colour may leave the range
 * 0 to 1 until it is written as hex.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bulwark {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

    // Compares the floats exactly, so a colour that went through hex text may no longer equal its
    // source.
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

    static Color Lerp(const Color& x, const Color& y, float t) {
        // Keeps the blend between the two ends: t = 1.5 counts as 1, and from 0.2 to 0.6 at t =
        // 0.5 a channel becomes 0.4.
        t = std::clamp(t, 0.0f, 1.0f);
        return x + (y - x) * t;
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // "#RRGGBB" or "#RRGGBBAA"; nothing on anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    // "RRGGBB" (no '#', no alpha), the form rich-text colour tags use.
    std::string ToHexRGB() const;
    // "RRGGBBAA", again without the '#' that FromHex requires.
    std::string ToHexRGBA() const;
};

}  // namespace bulwark
