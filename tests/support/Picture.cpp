/*
 * Reads an image into RGBA bytes and judges how much of an area matches a material colour under
 * changing light. ShareLike fetches pixels through At and puts each to LooksLike.
 */
#include "support/Picture.h"

#include <cmath>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace bulwark::test {

Picture Picture::Load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return {};
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

Color Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Rows are stored top first, so y is flipped: at height 10, y = 0 reads row 9.
    const std::uint8_t* q = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, q[3] / 255.0f};
}

float Picture::ShareLike(int x, int y, int r, const Color& base) const {
    int like = 0, all = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx, ++all)
            if (LooksLike(At(x + dx, y + dy), base)) ++like;
    // Positions outside the picture count in the total too.
    return all ? static_cast<float>(like) / all : 0;
}

bool LooksLike(const Color& p, const Color& c) {
    const float cc = c.r * c.r + c.g * c.g + c.b * c.b;
    if (cc <= 0) return false;
    // k is the brightness that brings c closest to p. With c = (0.8, 0.4, 0.2) and p = (0.4, 0.2,
    // 0.1) it is 0.42 / 0.84 = 0.5, leaving no difference.
    const float k = (p.r * c.r + p.g * c.g + p.b * c.b) / cc;
    if (k < 0.25f || k > 1.6f) return false;
    const float dr = p.r - k * c.r, dg = p.g - k * c.g, db = p.b - k * c.b;
    return std::sqrt(dr * dr + dg * dg + db * db) < 0.14f * k * std::sqrt(cc);
}

}  // namespace bulwark::test
