/*
 * Checks and builds content names and finds the content folder. The folder for new engines is one
 * static path that a ContentLibrary copies when constructed, so setting it later leaves existing
 * libraries where they are.
 */
#include "platform/content/ContentPaths.h"

#include <cctype>
#include <system_error>

namespace bulwark {

bool IsContentName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    // Takes one part between slashes per turn: "enemies/Orc" yields "enemies", then "Orc" from
    // start 8. Refusing "..", "." and empty parts is what keeps a name inside its folder.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string ContentFileName(std::string_view folder, std::string_view name) {
    return std::string(folder) + "/" + std::string(name) + ".json";
}

std::filesystem::path DefaultContentDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / "content";
        // Only a folder holding build.json counts; without one, or where /proc/self/exe cannot be
        // read, the working directory is used unchecked.
        if (std::filesystem::is_regular_file(beside / "build.json", ec)) return beside;
    }
    return std::filesystem::current_path(ec) / "content";
}

namespace {
std::filesystem::path& EngineContent() {
    static std::filesystem::path directory;
    return directory;
}
}  // namespace

void SetEngineContentDirectory(std::filesystem::path directory) { EngineContent() = std::move(directory); }
const std::filesystem::path& EngineContentDirectory() { return EngineContent(); }

}  // namespace bulwark
