#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

// One glyph of the atlas: where it is in the bitmap and how it sits on the baseline, in the
// atlas's own pixel size.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen on the baseline, y down
    float advance = 0;
};

// The printable Latin-1 characters of one TrueType font baked at one pixel size into a
// one-channel bitmap (stb_truetype). Text of any size scales these glyphs.
class FontAtlas {
public:
    // False with a message naming the file when it cannot be read or is not a font.
    bool Load(const std::filesystem::path& file, float pixelHeight, std::string& error);

    float PixelHeight() const { return pixelHeight_; }
    float Ascent() const { return ascent_; }
    float LineHeight() const { return lineHeight_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Bitmap() const { return bitmap_; }

    // Characters the atlas lacks are drawn as '?'.
    const Glyph& GlyphFor(std::uint32_t codepoint) const;
    // Width of a line at the atlas's size.
    float Measure(std::string_view utf8) const;

    // The next codepoint of a UTF-8 string from `i` on (a broken sequence reads as '?').
    static std::uint32_t NextCodepoint(std::string_view utf8, std::size_t& i);

    // DejaVu Sans, as Debian's fonts-dejavu-core installs it.
    static std::filesystem::path DefaultFontFile();

private:
    static constexpr std::uint32_t kFirst = 32, kLast = 255;
    std::vector<Glyph> glyphs_;
    std::vector<std::uint8_t> bitmap_;
    int width_ = 0, height_ = 0;
    float pixelHeight_ = 0, ascent_ = 0, lineHeight_ = 0;
};

}  // namespace bulwark
