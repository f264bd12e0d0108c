#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// Helpers for tests that look at, copy and damage preference files on disk.
namespace bulwark::prefs_files {

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::vector<std::string> Listing(const std::filesystem::path& folder);
std::string Sha256(const std::filesystem::path& path);

// Copies a store's file and its -wal/-shm (those that exist) as they are this moment, which is
// what a kill at this moment leaves on disk.
void CopyStoreFiles(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes the newest committed WAL frames of the first `pages` pages into the main file, as a
// checkpoint killed after its first pages does (it copies pages in order).
void CheckpointFirstPages(const std::filesystem::path& store, std::size_t pages);

}  // namespace bulwark::prefs_files
