/*
 * Replaces files by way of a synced temporary file and a rename, and makes time-stamped names for
 * files that must not overwrite earlier ones. CopyFileSafely and WriteFileSafely differ only in
 * how they fill the temporary file; MoveIntoPlace finishes both. Functions that can fail return
 * the problem as text, empty on success.
 */
#include "platform/prefs/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

namespace bulwark {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

fs::path WithSuffix(const fs::path& path, std::string_view suffix) { return path.string() + std::string(suffix); }

// Syncing comes before the rename so that the target's name never leads to data still waiting to
// be written; until the rename, the old target stays whole.
std::string MoveIntoPlace(const fs::path& temporary, const fs::path& target) {
    if (std::string problem = SyncFile(temporary); !problem.empty()) return problem;
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) return "cannot rename " + Quoted(temporary) + " to " + Quoted(target) + ": " + error.message();
    SyncFolder(target.parent_path());
    return "";
}

std::string Formatted(std::chrono::system_clock::time_point time, const char* format) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The longest text made here, "1970-01-01 00:00:00 UTC", takes 23 characters and a terminator.
    // A longer format needs a larger buffer, since strftime leaves the contents undefined when the
    // result does not fit.
    char text[40];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

}  // namespace

std::string SyncFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot open " + Quoted(path) + " to sync it: " + std::strerror(errno);
    // fsync covers the file's data whichever descriptor wrote it, so a read-only one opened
    // afterwards is enough.
    int rc = ::fsync(fd);
    int saved = errno;
    ::close(fd);
    return rc == 0 ? "" : "cannot sync " + Quoted(path) + ": " + std::strerror(saved);
}

// Makes a rename or a new name in the folder durable. It is best effort: by then the change has
// taken effect, so a failure is not reported.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// One fixed name per target, so a later run finds and removes what a killed one left; two writers
// of the same target at once would share it.
fs::path TemporaryBeside(const fs::path& target) { return WithSuffix(target, ".tmp"); }

void RemoveTemporary(const fs::path& temporary) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    fs::remove(WithSuffix(temporary, "-journal"), ignored);
}

std::string CopyFileSafely(const fs::path& from, const fs::path& to) {
    const fs::path temporary = TemporaryBeside(to);
    RemoveTemporary(temporary);
    std::error_code error;
    // Overwriting covers a leftover that RemoveTemporary could not delete.
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    std::string problem = error ? "cannot copy " + Quoted(from) + ": " + error.message() : MoveIntoPlace(temporary, to);
    if (!problem.empty()) RemoveTemporary(temporary);
    return problem;
}

std::string WriteFileSafely(const fs::path& to, const std::string& bytes) {
    const fs::path temporary = TemporaryBeside(to);
    RemoveTemporary(temporary);
    std::string problem;
    {
        // The inner block closes the stream before MoveIntoPlace opens the file again by its path.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return "cannot create " + Quoted(temporary) + ": " + std::strerror(errno);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.flush();
        if (!file) problem = "cannot write " + Quoted(temporary);
    }
    if (problem.empty()) problem = MoveIntoPlace(temporary, to);
    if (!problem.empty()) RemoveTemporary(temporary);
    return problem;
}

// The epoch gives "19700101T000000Z": no colons or spaces, and names sort by time.
std::string UtcFileStamp(std::chrono::system_clock::time_point time) { return Formatted(time, "%Y%m%dT%H%M%SZ"); }

std::string UtcText(std::chrono::system_clock::time_point time) { return Formatted(time, "%Y-%m-%d %H:%M:%S UTC"); }

// The number goes before the extension, which therefore stays last: label "-", stamp S and
// extension ".sav" give file-S.sav, then file-S-2.sav. The name is only looked up, not reserved,
// so another process could still take it before the caller does.
fs::path UnusedStampedName(const fs::path& file, std::string_view label, std::chrono::system_clock::time_point now,
                           std::string_view extension) {
    auto taken = [](const fs::path& name) {
        std::error_code ignored;
        return fs::exists(name, ignored) || fs::exists(WithSuffix(name, "-wal"), ignored) ||
               fs::exists(WithSuffix(name, "-shm"), ignored);
    };
    const fs::path base = WithSuffix(file, std::string(label) + UtcFileStamp(now));
    fs::path name = WithSuffix(base, extension);
    for (int n = 2; taken(name); ++n) name = WithSuffix(base, "-" + std::to_string(n) + std::string(extension));
    return name;
}

}  // namespace bulwark
