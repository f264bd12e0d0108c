#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bulwark {

// Content names are paths under a content folder without extension: "enemies/Orc" is
// templates/enemies/Orc.json. They never leave the folder.
bool IsContentName(std::string_view name);

// "templates/enemies/Orc.json", as errors name it.
std::string ContentFileName(std::string_view folder, std::string_view name);

// The project's content folder: content/ next to the executable, else the one in the source
// tree the program was built from.
std::filesystem::path DefaultContentDirectory();

}  // namespace bulwark
