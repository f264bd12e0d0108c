/*
 * Reads a JSON layer file into 32 names and a 32 by 32 bit matrix, then answers name, mask and
 * pair lookups from them. LoadFile hands the file's text to Parse, which checks the top level and
 * passes each section to its reader. The layers section goes first, because ignored pairs are
 * resolved through the names it sets. A bad entry adds a message and is skipped while reading goes
 * on, so one load can report several mistakes.
 */
#include "platform/physics/LayerTable.h"

#include "platform/content/JsonFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

using Json = nlohmann::json;

// LayerToName returns a reference, so its "no name" answer needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

void ReadLayers(const Json& layers, std::string_view source, LayerTable::LoadResult& out) {
    const std::string where = std::string(source) + ": layers";
    if (!layers.is_object()) {
        out.errors.push_back(where + ": expected an object of layer names to indices 0..31");
        return;
    }
    for (const auto& [name, value] : layers.items()) {
        const std::string place = where + "." + name;
        if (name.empty()) {
            out.errors.push_back(where + ": a layer name is empty");
            continue;
        }
        if (!value.is_number_integer()) {
            out.errors.push_back(place + ": expected a layer index 0..31, got " + value.dump());
            continue;
        }
        // Read wide and range-checked before narrowing: 4294967304 cast straight to a 32-bit int
        // would turn into 8 and pass as a layer.
        const auto index = value.get<long long>();
        if (index < 0 || index >= LayerTable::kCount) {
            out.errors.push_back(place + ": layer index " + std::to_string(index) + " is outside 0..31");
            continue;
        }
        const int layer = static_cast<int>(index);
        // Layer 0 starts out as "Default", and that preset gives way, so {"Ground": 0} renames it.
        // Other names are kept: of {"Enemy": 8, "Foe": 8}, Enemy is visited first and Foe is
        // reported.
        const std::string& taken = out.table.LayerToName(layer);
        if (!taken.empty() && taken != "Default" && taken != name) {
            out.errors.push_back(place + ": layer " + std::to_string(layer) + " is already named '" + taken + "'");
            continue;
        }
        // Names within one object are unique, so what this catches is the preset: {"Default": 3}
        // fails while layer 0 still holds that name.
        if (int other = out.table.NameToLayer(name); other >= 0 && other != layer) {
            out.errors.push_back(place + ": the name is already given to layer " + std::to_string(other));
            continue;
        }
        out.table.SetName(layer, name);
    }
}

void ReadIgnoredPairs(const Json& pairs, std::string_view source, LayerTable::LoadResult& out) {
    const std::string where = std::string(source) + ": ignoredPairs";
    if (!pairs.is_array()) {
        out.errors.push_back(where + ": expected an array of [layer, layer] name pairs");
        return;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Json& pair = pairs[i];
        const std::string place = where + "[" + std::to_string(i) + "]";
        // The size is tested before the elements are indexed, since reading past the end of a
        // const JSON array is undefined.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            out.errors.push_back(place + ": expected two layer names, got " + pair.dump());
            continue;
        }
        const int a = out.table.NameToLayer(pair[0].get<std::string>());
        const int b = out.table.NameToLayer(pair[1].get<std::string>());
        if (a < 0 || b < 0) {
            // When both names are unknown, only the first is reported.
            const std::string missing = a < 0 ? pair[0].get<std::string>() : pair[1].get<std::string>();
            out.errors.push_back(place + ": no layer is named '" + missing + "'");
            continue;
        }
        out.table.SetMeet(a, b, false);
    }
}

}  // namespace

LayerTable::LayerTable() {
    // All bits set means all layers meet, so a table no file was read into is already usable.
    meets_.fill(0xFFFFFFFFu);
    names_[0] = "Default";
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string; without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const { return IsLayer(layer) ? names_[layer] : EmptyName(); }

void LayerTable::SetName(int layer, std::string name) {
    if (IsLayer(layer)) names_[layer] = std::move(name);
}

// The range checks must come before the shift, which is undefined for 32 and above.
bool LayerTable::Meet(int a, int b) const { return IsLayer(a) && IsLayer(b) && (meets_[a] >> b & 1u); }

// Writes both rows to keep the relation symmetric, which lets MeetMask answer from one row.
// Ignoring 3 and 8 clears bit 8 of row 3 and bit 3 of row 8; for a layer paired with itself both
// writes hit the same bit.
void LayerTable::SetMeet(int a, int b, bool meet) {
    if (!IsLayer(a) || !IsLayer(b)) return;
    if (meet) {
        meets_[a] |= 1u << b;
        meets_[b] |= 1u << a;
    } else {
        meets_[a] &= ~(1u << b);
        meets_[b] &= ~(1u << a);
    }
}

std::int32_t LayerTable::GetMask(const std::vector<std::string_view>& names, std::vector<std::string>* unknown) const {
    // Built unsigned so that bit 31 can be set. Layers 0 and 8 give 1 | 256 = 257, and a mask with
    // layer 31 comes back negative.
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0)
            mask |= 1u << layer;
        else if (unknown)
            unknown->emplace_back(n);
    }
    return static_cast<std::int32_t>(mask);
}

LayerTable::LoadResult LayerTable::Parse(std::string_view text, std::string_view source) {
    LoadResult out;
    std::string reason;
    int line = 0, column = 0;
    std::optional<Json> parsed = ParseJsonText(text, reason, line, column);
    if (!parsed) {
        out.errors.push_back(std::string(source) + ": not valid JSON: " + reason);
        return out;
    }
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        out.errors.push_back(std::string(source) + ": expected an object with \"layers\" and \"ignoredPairs\"");
        return out;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "layers" && key != "ignoredPairs")
            out.errors.push_back(std::string(source) + ": unknown entry '" + key + "'");
    // Must run before the pairs are read: they look up names in the table this fills.
    if (doc.contains("layers")) ReadLayers(doc["layers"], source, out);
    if (doc.contains("ignoredPairs")) ReadIgnoredPairs(doc["ignoredPairs"], source, out);
    return out;
}

LayerTable::LoadResult LayerTable::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LoadResult out;
        out.errors.push_back(path + ": cannot be read");
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace bulwark
