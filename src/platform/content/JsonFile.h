#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/FieldKind.h"
#include "platform/content/LoadError.h"

namespace bulwark {

// Content never nests deeper than this; deeper text is refused before anything walks it (copies
// for overrides and printed values recurse).
inline constexpr int kMaxJsonDepth = 64;

// Parses JSON text. Malformed text, numbers beyond a double ("1e999"), nesting deeper than
// kMaxJsonDepth and every other error of the JSON library give std::nullopt and `error`
// ("nesting deeper than 64 levels"), with the line and column where known (else 0).
std::optional<Json> ParseJsonText(std::string_view text, std::string& error, int& line, int& column);

// Parses JSON text; on failure adds an error naming `displayName` with the line and column.
std::optional<Json> ParseJson(std::string_view text, const std::string& displayName, LoadErrors& errors);

// Reads and parses a file; a missing or unreadable file is an error too.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& displayName,
                                 LoadErrors& errors);

}  // namespace bulwark
