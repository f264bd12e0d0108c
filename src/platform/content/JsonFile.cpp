#include "platform/content/JsonFile.h"

#include <fstream>
#include <sstream>

namespace bulwark {

namespace {

// nlohmann reports a byte offset one past the offending character.
void LineAndColumn(std::string_view text, size_t byte, int& line, int& column) {
    line = 1;
    column = 1;
    size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." loses
// its prefix (the place is reported separately); "[json.exception.out_of_range.406] number
// overflow parsing '1e999'" loses its bracket.
std::string Reason(std::string what) {
    if (what.starts_with("[json.exception.")) {
        if (size_t b = what.find("] "); b != std::string::npos) what.erase(0, b + 2);
    }
    if (what.starts_with("parse error")) {
        if (size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    }
    return what;
}

// The first place where brackets nest deeper than `limit`, or npos. Brackets inside strings do
// not count; a malformed text is left to the parser.
size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<Json> ParseJsonText(std::string_view text, std::string& error, int& line, int& column) {
    line = column = 0;
    if (size_t at = TooDeepAt(text, kMaxJsonDepth); at != std::string_view::npos) {
        error = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        LineAndColumn(text, at + 1, line, column);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error = Reason(e.what());
        LineAndColumn(text, e.byte, line, column);
    } catch (const Json::exception& e) {
        error = Reason(e.what());  // a number too large for a double, among others
    } catch (const std::exception& e) {
        error = e.what();  // out of memory on a huge text
    }
    return std::nullopt;
}

std::optional<Json> ParseJson(std::string_view text, const std::string& displayName, LoadErrors& errors) {
    std::string reason;
    int line = 0, column = 0;
    std::optional<Json> doc = ParseJsonText(text, reason, line, column);
    if (!doc) {
        LoadError error{displayName, "", "", "malformed JSON: " + reason};
        error.line = line;
        error.column = column;
        errors.push_back(std::move(error));
    }
    return doc;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& displayName,
                                 LoadErrors& errors) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        errors.push_back({displayName, "", "", "file not found (" + path.string() + ")"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        errors.push_back({displayName, "", "", "cannot read the file (" + path.string() + ")"});
        return std::nullopt;
    }
    return ParseJson(text.str(), displayName, errors);
}

}  // namespace bulwark
