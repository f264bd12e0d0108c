/*
 * Converts colours between float channels and hex text, two digits a channel in the order red,
 * green, blue, alpha. Reading refuses malformed text as a whole, and writing clamps each channel
 * before rounding it to a byte.
 */
#include "platform/core/Color.h"

#include <cmath>

namespace bulwark {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> HexByte(std::string_view s) {
    // Reads two characters unchecked, which holds because FromHex passes exact pairs. "8F" gives 8
    // * 16 + 15 = 143, and 143 / 255 is about 0.56.
    int hi = HexDigit(s[0]), lo = HexDigit(s[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

void AppendByte(std::string& out, float channel) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // A channel of 0.5 gives 127.5, which lround takes to 128, written as "80"; 1.7 is clamped to
    // 1 and becomes "FF".
    int v = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    out += digits[v >> 4];
    out += digits[v & 15];
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits, which fill three channels, give an opaque colour.
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 < hex.size(); ++i) {
        auto v = HexByte(hex.substr(i * 2, 2));
        if (!v) return std::nullopt;
        ch[i] = *v;
    }
    return Color(ch[0], ch[1], ch[2], ch[3]);
}

std::string Color::ToHexRGB() const {
    std::string out;
    AppendByte(out, r);
    AppendByte(out, g);
    AppendByte(out, b);
    return out;
}

std::string Color::ToHexRGBA() const {
    std::string out = ToHexRGB();
    AppendByte(out, a);
    return out;
}

}  // namespace bulwark
