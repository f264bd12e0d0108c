#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Color.h"

namespace bulwark::test {

// A PNG read back for pixel checks. Rows run top first, as in the file.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Empty when the file cannot be read.
    static Picture Load(const std::filesystem::path& file);
    bool Empty() const { return rgba.empty(); }
    // x from the left, y from the bottom (screen points' origin).
    Color At(int x, int y) const;
    // The share of the (2r+1)^2 pixels around (x, y) that look like `base` under some light.
    float ShareLike(int x, int y, int r, const Color& base) const;
};

// Whether a lit pixel is the material colour `base` made darker or brighter by light and shade:
// the same hue and saturation within a tolerance, at 25 % to 160 % of its brightness.
bool LooksLike(const Color& pixel, const Color& base);

}  // namespace bulwark::test
