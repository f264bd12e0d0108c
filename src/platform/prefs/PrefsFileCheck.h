#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bulwark {

// The marks of a Bulwark preference store: the application id in its SQLite header, and its
// table's schema text, which SQLite keeps in the file's first page.
inline constexpr uint32_t PREFS_APPLICATION_ID = 0x424C574B;  // "BLWK"
inline constexpr std::string_view PREFS_TABLE_SQL =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

enum class PrefsFileState {
    Fresh,    // missing, empty, or an empty SQLite database: becomes a new store
    Sound,    // a preference store that passes its integrity check
    Damaged,  // a preference store (it carries a mark of one) that fails its check
    Foreign,  // not a preference store: another program's database, a text file, ...
    Unreadable,  // cannot be checked now (locked by another program, no permission, ...)
};

struct PrefsFileVerdict {
    PrefsFileState state = PrefsFileState::Fresh;
    std::string problem;  // what is wrong, for Damaged and Foreign
};

// Looks at a preference file as SQLite will read it (with its -wal, when one is there)
// without writing to it. Changes nothing on disk, except that reading a store through its
// -wal may make SQLite create the -shm index beside it.
PrefsFileVerdict CheckPrefsFile(const std::filesystem::path& path);

// The check a copy must pass to be trusted as a last-good store: sound and marked.
std::string CheckPrefsCopy(const std::filesystem::path& path);

}  // namespace bulwark
