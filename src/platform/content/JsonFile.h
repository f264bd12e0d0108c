#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/FieldKind.h"
#include "platform/content/LoadError.h"

namespace bulwark {

// Parses JSON text; on failure adds an error naming `displayName` with the line and column.
std::optional<Json> ParseJson(std::string_view text, const std::string& displayName, LoadErrors& errors);

// Reads and parses a file; a missing or unreadable file is an error too.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& displayName,
                                 LoadErrors& errors);

}  // namespace bulwark
