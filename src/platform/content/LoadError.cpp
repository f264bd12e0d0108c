/*
 * Builds the text of load errors from file to message, leaving out the parts that are empty, and
 * shortens names and values so that a huge one cannot swamp the report.
 */
#include "platform/content/LoadError.h"

#include <algorithm>

#include "platform/content/FieldKind.h"

namespace bulwark {

std::string ShownName(const std::string& name) {
    constexpr size_t kShown = 60;
    // The slack of 20 keeps a cut from saving next to nothing: 80 bytes stay whole, while 81
    // become the first 60 and a note of 19.
    if (name.size() <= kShown + 20) return name;
    return name.substr(0, kShown) + "... (" + std::to_string(name.size()) + " characters)";
}

std::string LoadError::ToString() const {
    std::string text = file.empty() ? "<content>" : ShownName(file);
    if (line > 0) text += ":" + std::to_string(line) + ":" + std::to_string(column);
    if (!object.empty()) text += ": object '" + ShownName(object) + "'";
    if (!field.empty()) text += ": field '" + ShownName(field) + "'";
    return text + ": " + message;
}

std::string ShownValue(const Json& v) {
    bool flat = v.is_primitive() ||
                (v.is_array() && v.size() <= 4 && std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_primitive(); }));
    // Five numbers give "a list of 5"; up to four are printed in full.
    if (!flat) return v.is_array() ? "a list of " + std::to_string(v.size()) : "an object";
    std::string text = v.dump();
    // 37 bytes and three dots make exactly 40.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string FormatErrors(const LoadErrors& errors) {
    std::string text;
    for (const LoadError& e : errors) text += e.ToString() + "\n";
    return text;
}

}  // namespace bulwark
