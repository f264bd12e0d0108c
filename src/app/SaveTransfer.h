#pragma once

#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace bulwark {

// --data-dir, else the user's data directory.
std::filesystem::path DataDirectoryOf(const AppOptions& options);

// bulwark --export-save FILE: every key of the store, written to FILE. Returns the exit code.
int ExportSave(const AppOptions& options, std::string& out, std::string& err);

// bulwark --import-save FILE: FILE checked whole, then the store replaced by its keys in one
// transaction, the store as it was kept beside it. A refused FILE changes nothing.
int ImportSave(const AppOptions& options, std::string& out, std::string& err);

}  // namespace bulwark
