#pragma once

#include <filesystem>
#include <string>

namespace bulwark {

// Looks at an existing preference file without changing it (no write, no lock, no side
// files) before the store opens it for writing. Returns what is wrong with it, or an empty
// string when it is a preference store, an empty SQLite database or an empty file.
std::string CheckExistingPrefsFile(const std::filesystem::path& path);

}  // namespace bulwark
