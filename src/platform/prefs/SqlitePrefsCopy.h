#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace bulwark {

// Where the last-good copy of the store at `store` is kept: beside it.
std::filesystem::path PrefsBackupPath(const std::filesystem::path& store);

// Writes a copy of the database open on `source` (its last committed state as that connection
// sees it) to `copy`: SQLite's online backup into a temporary file beside it, a check of the
// copy (integrity and the store's mark), a sync, then a rename over the old copy, so a copy
// at `copy` is never half written. The copy is a single file (rollback journal). Returns ""
// or what went wrong; on failure the old copy stays as it was.
std::string WritePrefsCopy(sqlite3* source, const std::filesystem::path& copy);

}  // namespace bulwark
