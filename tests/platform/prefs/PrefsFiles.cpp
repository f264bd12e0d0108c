/*
 * Handles preference files as whole byte strings, so tests can compare, copy and damage them
 * without going through SQLite. CheckpointFirstPages builds on the same reads and writes and
 * parses the WAL format itself.
 */
#include "platform/prefs/PrefsFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace bulwark::prefs_files {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Sha256(const fs::path& path) {
    std::string command = "sha256sum '" + path.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    // A SHA-256 digest is 64 hex digits; the file name that sha256sum prints after it is left
    // unread.
    std::array<char, 65> digest{};
    size_t n = fread(digest.data(), 1, 64, pipe);
    pclose(pipe);
    return std::string(digest.data(), n);
}

void CopyStoreFiles(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path source = from.string() + suffix;
        if (fs::exists(source)) WriteBytes(to.string() + suffix, ReadBytes(source));
    }
}

namespace {

uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    // The uint8_t casts stop a signed char such as 0x80 from sign-extending over the higher bytes.
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

}  // namespace

void CheckpointFirstPages(const fs::path& store, std::size_t pages) {
    const std::string wal = ReadBytes(store.string() + "-wal");
    ASSERT_GE(wal.size(), 32u) << "no WAL beside " << store;
    const std::size_t pageSize = BigEndian32(wal, 8);
    // Each frame is a 24-byte header and one page, after the 32-byte WAL header. With 4096-byte
    // pages, frames start at 32, 4152 and 8272.
    const std::size_t frameSize = 24 + pageSize;
    // The newest frame of each page up to the last commit frame (a non-zero database size).
    std::map<uint32_t, std::size_t> newest, committed;
    for (std::size_t at = 32; at + frameSize <= wal.size(); at += frameSize) {
        newest[BigEndian32(wal, at)] = at;
        // Frames after the last commit reach only newest. For page 1, page 2 (commit), page 1, the
        // first frame supplies page 1.
        if (BigEndian32(wal, at + 4) != 0) committed = newest;
    }
    std::string main = ReadBytes(store);
    for (const auto& [page, at] : committed) {
        if (page < 1 || page > pages) continue;
        // Page numbers start at 1, so page 3 of 4096 bytes lies at offset 8192.
        const std::size_t offset = (page - 1) * pageSize;
        if (main.size() < offset + pageSize) main.resize(offset + pageSize, '\0');
        main.replace(offset, pageSize, wal, at + 24, pageSize);
    }
    WriteBytes(store, main);
}

}  // namespace bulwark::prefs_files
