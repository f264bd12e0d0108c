#include "app/SaveFile.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <nlohmann/json.hpp>

#include "app/SaveKeys.h"

namespace bulwark {

namespace {

// Walks the text for nlohmann's parser and counts the lines it has read. When the parser
// reports a key, the key's closing quote is the last character read, so the count is the
// key's line.
class LineCountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    LineCountingIterator(const char* at, int* line) : at_(at), line_(line) {}
    reference operator*() const { return *at_; }
    LineCountingIterator& operator++() {
        if (*at_ == '\n') ++*line_;
        ++at_;
        return *this;
    }
    LineCountingIterator operator++(int) {
        LineCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LineCountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const LineCountingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_;
    int* line_;
};

// Builds the values from the parser's events: the document is an object of "format",
// "version" and "keys"; "keys" is an object of whole numbers and texts.
class SaveReader : public nlohmann::json_sax<nlohmann::json> {
public:
    SaveReader(const std::string& text, const int* line, SaveFile::ReadResult& result)
        : text_(text), line_(line), result_(result) {}

    bool null() override { return Value(std::nullopt, "null"); }
    bool boolean(bool) override { return Value(std::nullopt, "true or false"); }
    bool number_integer(number_integer_t n) override { return Number(n); }
    bool number_unsigned(number_unsigned_t n) override {
        return n > static_cast<number_unsigned_t>(std::numeric_limits<int64_t>::max()) ? Number(std::numeric_limits<int64_t>::max())
                                                                                        : Number(static_cast<int64_t>(n));
    }
    bool number_float(number_float_t, const string_t&) override { return Value(std::nullopt, "a fraction"); }
    bool string(string_t& text) override { return Value(PrefsValue(text), ""); }
    bool binary(binary_t&) override { return Value(std::nullopt, "binary data"); }

    bool start_object(std::size_t) override {
        ++depth_;
        if (skipping_ || depth_ == 1) return true;
        if (depth_ == 2 && member_ == "keys" && !skipMember_) {
            sawKeys_ = true;
            return true;
        }
        return Structure("an object");
    }
    bool end_object() override { return End(); }
    bool start_array(std::size_t) override {
        ++depth_;
        if (skipping_) return true;
        return Structure("a list");
    }
    bool end_array() override { return End(); }

    bool key(string_t& name) override {
        if (skipping_) return true;
        keyLine_ = *line_;
        if (depth_ == 1) {
            member_ = name;
            skipMember_ = name != "format" && name != "version" && name != "keys";
            if (skipMember_) Error("", "'" + name + "' is not part of a save");
            return true;
        }
        key_ = name;
        if (!seen_.insert(name).second) Error(name, "is written twice");
        return true;
    }

    // nlohmann's syntax errors already say where ("parse error at line 3, column 7: ..."); a
    // number too large to read (1e2504) does not, so its line is counted up to where it stands.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        std::string what = error.what();
        std::size_t at = what.find("parse error at line");
        if (at != std::string::npos) {
            result_.errors.push_back(what.substr(at));
            return false;
        }
        if (std::size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        const std::size_t upTo = std::min(position, text_.size());
        const long lines = 1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
        result_.errors.push_back("line " + std::to_string(lines) + ": " + what);
        return false;
    }

private:
    bool Number(int64_t n) {
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return Value(std::nullopt, "a number outside 32 bits");
        return Value(PrefsValue(static_cast<int32_t>(n)), "");
    }

    // A value: of a key in "keys" (what it is when it is not a whole number or a text), or of
    // a member of the document.
    bool Value(std::optional<PrefsValue> value, const std::string& otherwise) {
        if (skipping_ || (depth_ == 1 && skipMember_)) return true;
        if (depth_ == 0) {
            Error("", "the file is not a Bulwark save (it is not a JSON object)");
            return false;
        }
        if (depth_ == 1) return Member(value);
        if (!value) {
            Error(key_, "must be a whole number or a text, not " + otherwise);
            return true;
        }
        if (std::string problem = SaveKeys::Check(key_, *value); !problem.empty()) Error(key_, problem);
        result_.values.emplace(key_, std::move(*value));
        return true;
    }

    bool Member(const std::optional<PrefsValue>& value) {
        if (member_ == "format") {
            const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
            sawFormat_ = text && *text == SaveFile::FORMAT;
            if (!sawFormat_)
                foreign_ = "line " + std::to_string(keyLine_) +
                           ": the file is not a Bulwark save (its \"format\" is not \"bulwark-save\")";
        } else if (member_ == "version") {
            const auto* number = value ? std::get_if<int32_t>(&*value) : nullptr;
            sawVersion_ = true;
            if (!number || *number < 1) Error("", "\"version\" must be a whole number from 1");
            else if (*number > SaveFile::VERSION)
                Error("", "the save is of version " + std::to_string(*number) + ", newer than this game reads (" +
                              std::to_string(SaveFile::VERSION) + ")");
        } else if (member_ == "keys") {
            Error("", "\"keys\" must be an object of keys and values");
        }
        return true;
    }

    // A list or an object where a plain value belongs: reported once, its content passed over.
    bool Structure(const std::string& what) {
        if (depth_ == 1) {
            Error("", "the file is not a Bulwark save (it is not a JSON object)");
            return false;
        }
        if (depth_ == 2 && !skipMember_) Error("", "\"" + member_ + "\" must not be " + what);
        else if (depth_ == 3) Error(key_, "must be a whole number or a text, not " + what);
        skipping_ = true;
        skipFrom_ = depth_;
        return true;
    }

    bool End() {
        if (skipping_ && depth_ == skipFrom_) skipping_ = false;
        if (--depth_ == 0) Finish();
        return true;
    }

    // A file of something else gets one error saying so, not one per member it has.
    void Finish() {
        if (!sawFormat_) {
            if (foreign_.empty()) foreign_ = "line 1: the file is not a Bulwark save (it has no \"format\")";
            result_.errors = {foreign_};
            return;
        }
        if (!sawVersion_) Error("", "the save has no \"version\"");
        if (!sawKeys_) Error("", "the save has no \"keys\"");
    }

    // Values and structures are told by the line of their key: reading a number reads on to
    // the character after it, which may already be on the next line.
    void Error(const std::string& key, const std::string& problem) {
        std::string line = "line " + std::to_string(depth_ >= 1 ? keyLine_ : *line_) + ": ";
        if (!key.empty()) line += "key '" + key + "' ";
        result_.errors.push_back(line + problem);
    }

    const std::string& text_;
    const int* line_;
    SaveFile::ReadResult& result_;
    int depth_ = 0;
    int keyLine_ = 1;
    std::string member_;
    std::string key_;
    bool sawFormat_ = false;
    bool sawVersion_ = false;
    bool sawKeys_ = false;
    std::string foreign_;
    std::set<std::string> seen_;
    bool skipMember_ = false;  // a member that is not part of a save: its value is passed over
    bool skipping_ = false;    // inside a list or object where none belongs
    int skipFrom_ = 0;
};

}  // namespace

std::string SaveFile::Write(const PrefsValues& values, std::string& error) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<int32_t>(&value))
            keys[key] = *number;
        else
            keys[key] = std::get<std::string>(value);
    }
    nlohmann::ordered_json document;
    document["format"] = FORMAT;
    document["version"] = VERSION;
    document["keys"] = std::move(keys);
    try {
        return document.dump(2) + "\n";
    } catch (const nlohmann::json::type_error&) {
        error = "a key or a text value of the store is not UTF-8, which a JSON save cannot hold";
        return "";
    }
}

SaveFile::ReadResult SaveFile::Read(const std::string& text) {
    ReadResult result;
    int line = 1;
    SaveReader reader(text, &line, result);
    LineCountingIterator first(text.data(), &line), last(text.data() + text.size(), &line);
    nlohmann::json::sax_parse(first, last, &reader);
    if (!result.errors.empty()) result.values.clear();
    return result;
}

}  // namespace bulwark
