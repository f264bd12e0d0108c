#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace bulwark {

// Files that are either whole or absent: written to a temporary file beside the target,
// synced, then renamed over it (a rename replaces the old file in one step). Each returns ""
// or what went wrong; on failure the target stays as it was.
std::string CopyFileSafely(const std::filesystem::path& from, const std::filesystem::path& to);
std::string WriteFileSafely(const std::filesystem::path& to, const std::string& bytes);
std::string SyncFile(const std::filesystem::path& path);

// Makes a finished rename in `folder` survive a power cut.
void SyncFolder(const std::filesystem::path& folder);

// The temporary file beside `target` that its safe write goes through.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target);
// Removes that temporary (and its SQLite journal): one left by a run killed half-way is ours
// and of no use.
void RemoveTemporary(const std::filesystem::path& temporary);

// "20261225T013000Z": the UTC time in file names.
std::string UtcFileStamp(std::chrono::system_clock::time_point time);
// "2026-12-25 01:30:00 UTC": the UTC time in messages.
std::string UtcText(std::chrono::system_clock::time_point time);

// file + label + the UTC time ("prefs.sqlite3.corrupt-20261225T013000Z"), then -2, -3, ...
// when that name (or the name with -wal or -shm) is taken; the extension ends the name.
std::filesystem::path UnusedStampedName(const std::filesystem::path& file, std::string_view label,
                                        std::chrono::system_clock::time_point now, std::string_view extension = "");

}  // namespace bulwark
