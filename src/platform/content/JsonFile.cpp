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
// its prefix; the place is reported separately.
std::string Reason(const std::string& what) {
    size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, const std::string& displayName, LoadErrors& errors) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        LoadError error{displayName, "", "", "malformed JSON: " + Reason(e.what())};
        LineAndColumn(text, e.byte, error.line, error.column);
        errors.push_back(std::move(error));
    } catch (const Json::exception& e) {
        errors.push_back({displayName, "", "", std::string("malformed JSON: ") + e.what()});
    }
    return std::nullopt;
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
