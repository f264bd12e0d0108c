/*
 * Compiles a private copy of stb_image_write and uses it to save an RGBA picture, after checking
 * that the buffer matches the stated size.
 */
#include "platform/render/PngFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace bulwark {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // stbi_write_png gets no buffer length, so a short one would be read past its end.
    if (rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "the picture for " + file.string() + " has the wrong number of pixels";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace bulwark
