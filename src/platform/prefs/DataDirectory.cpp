#include "platform/prefs/DataDirectory.h"

#include <cstdlib>

namespace bulwark {

namespace {
bool IsSet(const char* value) { return value && *value; }
}  // namespace

std::filesystem::path DataDirectoryFrom(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (IsSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "bulwark";
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / "bulwark";
    return "bulwark-data";
}

std::filesystem::path DefaultDataDirectory() {
    return DataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace bulwark
