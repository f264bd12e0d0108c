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

// The game's content folder as the program finds it: content/ next to the executable, else
// content/ in the working directory. (The game and its tests add the source tree's folder.)
std::filesystem::path DefaultContentDirectory();

// The content folder a new engine reads from until told otherwise (ContentLibrary::SetDirectory).
// Empty, the default, means none: an engine built in code reads no content unless asked. A
// program that wants every engine on one folder (the test suite, the benchmarks) sets it once.
void SetEngineContentDirectory(std::filesystem::path directory);
const std::filesystem::path& EngineContentDirectory();

}  // namespace bulwark
