#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bulwark {

// Writes RGBA pixels (top row first) as a PNG; false with a message naming the file.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace bulwark
