/*
 * Bakes a font into one bitmap and answers layout questions from the result. Load reads the file,
 * rasterises the character range and turns stb_truetype's pixel boxes into one Glyph per
 * codepoint, in order. Measure then walks a string with NextCodepoint and adds up the advances
 * GlyphFor finds. Load has to succeed before glyphs are looked up, since the lookup indexes the
 * table directly.
 */
#include "platform/render/FontAtlas.h"

#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace bulwark {

std::filesystem::path FontAtlas::DefaultFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

bool FontAtlas::Load(const std::filesystem::path& file, float pixelHeight, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "font " + file.string() + " cannot be read";
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "font " + file.string() + " is not a TrueType font";
        return false;
    }
    width_ = 1024;
    height_ = 1024;
    bitmap_.assign(static_cast<size_t>(width_) * height_, 0);
    const int count = static_cast<int>(kLast - kFirst + 1);
    std::vector<stbtt_bakedchar> baked(static_cast<size_t>(count));
    // A result of zero or less means not all 224 characters fitted into the bitmap.
    if (stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, bitmap_.data(), width_, height_, kFirst, count, baked.data()) <= 0) {
        error = "font " + file.string() + " does not fit its atlas at " + std::to_string(pixelHeight) + " px";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    pixelHeight_ = pixelHeight;
    ascent_ = ascent * scale;
    // Descent is negative in the font's metrics, so subtracting it adds the depth below the
    // baseline.
    lineHeight_ = (ascent - descent + gap) * scale;
    glyphs_.clear();
    for (const stbtt_bakedchar& b : baked) {
        Glyph g;
        g.u0 = b.x0 / static_cast<float>(width_);
        g.v0 = b.y0 / static_cast<float>(height_);
        g.u1 = b.x1 / static_cast<float>(width_);
        g.v1 = b.y1 / static_cast<float>(height_);
        g.x0 = b.xoff;
        g.y0 = b.yoff;
        g.x1 = b.xoff + (b.x1 - b.x0);
        g.y1 = b.yoff + (b.y1 - b.y0);
        g.advance = b.xadvance;
        glyphs_.push_back(g);
    }
    return true;
}

const Glyph& FontAtlas::GlyphFor(std::uint32_t codepoint) const {
    // 127 to 159 are control characters inside the baked range, so they need their own test. For
    // example, 233 passes and reads entry 201, while 8364 becomes '?' and reads entry 31.
    if (codepoint < kFirst || codepoint > kLast || (codepoint >= 127 && codepoint < 160)) codepoint = '?';
    return glyphs_[codepoint - kFirst];
}

float FontAtlas::Measure(std::string_view utf8) const {
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) width += GlyphFor(NextCodepoint(utf8, i)).advance;
    return width;
}

// Needs i inside the string and always moves it at least one byte, so a loop over broken text
// still ends.
std::uint32_t FontAtlas::NextCodepoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. C3 A9 gives 3,
    // then 3 * 64 + 41 = 233.
    std::uint32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed; the next call starts with it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace bulwark
