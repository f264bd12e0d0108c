#pragma once

#include <filesystem>
#include <string_view>

namespace bulwark {

// The preference store's file inside the data directory.
inline constexpr std::string_view PREFS_FILE_NAME = "prefs.sqlite3";

// $XDG_DATA_HOME/bulwark, else $HOME/.local/share/bulwark, else ./bulwark-data.
std::filesystem::path DefaultDataDirectory();

// The same choice from given variable values (null or empty = unset).
std::filesystem::path DataDirectoryFrom(const char* xdgDataHome, const char* home);

}  // namespace bulwark
