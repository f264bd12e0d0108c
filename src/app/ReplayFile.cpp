/*
 * Stores a run's input as JSON and reads it back, and condenses a content folder into a short hash
 * that can be kept with it. Save flattens the frames into one list with an entry per event; Load
 * checks the format and version first, then rebuilds the frames by grouping neighbouring entries
 * of the same frame number. KindName and KindFromName share one set of names, so both directions
 * agree.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

using Json = nlohmann::json;

// These names are part of the file format: with one changed, Load refuses files that hold the old
// name.
const char* KindName(RawInputEvent::Kind k) {
    switch (k) {
        case RawInputEvent::Kind::PointerDown: return "down";
        case RawInputEvent::Kind::PointerMove: return "move";
        case RawInputEvent::Kind::PointerUp: return "up";
        case RawInputEvent::Kind::KeyDown: return "keydown";
        case RawInputEvent::Kind::KeyUp: return "keyup";
    }
    return "";
}

// Searches through KindName instead of keeping a second table. A new kind has to join this list as
// well, or Load would reject what Save wrote. On false, out is untouched.
bool KindFromName(const std::string& name, RawInputEvent::Kind& out) {
    for (auto k : {RawInputEvent::Kind::PointerDown, RawInputEvent::Kind::PointerMove, RawInputEvent::Kind::PointerUp,
                   RawInputEvent::Kind::KeyDown, RawInputEvent::Kind::KeyUp})
        if (name == KindName(k)) {
            out = k;
            return true;
        }
    return false;
}

bool IsKey(RawInputEvent::Kind k) { return k == RawInputEvent::Kind::KeyDown || k == RawInputEvent::Kind::KeyUp; }

// FNV-1a, 64 bits.
void Mix(std::uint64_t& h, const char* data, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // The cast keeps a byte such as 0x80 at 128. As a signed char it would widen with its
        // upper bits set and change the hash, depending on the platform's char.
        h ^= static_cast<unsigned char>(data[i]);
        h *= 0x100000001b3ull;
    }
}

}  // namespace

// Depends on relative names and bytes only, so the same content in another folder gives the same
// text. A folder that can't be opened yields no files, and the starting value of h is returned.
std::string ContentFingerprint(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    // Directory iteration has no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const auto& f : files) {
        // The generic form uses forward slashes on every platform.
        std::string name = std::filesystem::relative(f, contentDir).generic_string();
        // The extra byte is the string's closing zero, which parts the name from the contents: a
        // file "a" holding "bc" and a file "ab" holding "c" would otherwise mix the same bytes.
        Mix(h, name.data(), name.size() + 1);
        std::ifstream in(f, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Mix(h, bytes.data(), bytes.size());
    }
    // Sixteen hex digits and the closing zero; %016llx pads with zeros, so the length is fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

bool ReplayFile::Save(const std::filesystem::path& file, std::string& error) const {
    Json events = Json::array();
    for (const RecordedFrame& f : input)
        for (const RawInputEvent& e : f.events) {
            // A key entry has three items and a pointer entry four: a press at (540, 700) in frame
            // 12 is stored as 12, "down", 540, 700. Load relies on these sizes.
            if (IsKey(e.kind))
                events.push_back({f.frame, KindName(e.kind), static_cast<int>(e.key)});
            else
                events.push_back({f.frame, KindName(e.kind), e.position.x, e.position.y});
        }
    Json doc = {{"format", "bulwark-replay"}, {"version", kFormatVersion}, {"content", content}, {"seed", seed},
                {"scene", scene}, {"levels", levels}, {"frames", frames}, {"input", events}};
    std::ofstream out(file, std::ios::trunc);
    out << doc.dump() << "\n";
    // Flushing brings a write error out before the stream is tested; a failed open is caught by
    // the same test.
    out.flush();
    if (!out) {
        error = "cannot write the replay file " + file.string();
        return false;
    }
    return true;
}

// Fields go into out as they are read, so after a false return it may be partly filled and must
// not be used.
bool ReplayFile::Load(const std::filesystem::path& path, ReplayFile& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the replay file " + path.string();
        return false;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, tested below.
    Json doc = Json::parse(in, nullptr, false);
    auto bad = [&](const std::string& what) {
        error = path.string() + " is not a replay of this game: " + what;
        return false;
    };
    // This must come before the lookups by name, which throw on anything but an object.
    if (doc.is_discarded() || !doc.is_object()) return bad("it is not JSON");
    if (doc.value("format", "") != "bulwark-replay") return bad("\"format\" is not \"bulwark-replay\"");
    // Looking up a missing "version" adds it as null, which is not an integer, so such a file is
    // refused here and the message shows null.
    if (!doc["version"].is_number_integer() || doc["version"].get<int>() != kFormatVersion)
        return bad("it is of format version " + doc["version"].dump() + ", this game reads version " +
                   std::to_string(kFormatVersion));
    try {
        out.content = doc.at("content").get<std::string>();
        out.seed = doc.at("seed").get<std::uint32_t>();
        out.scene = doc.at("scene").get<int>();
        out.levels = doc.at("levels").get<int>();
        out.frames = doc.at("frames").get<std::uint64_t>();
        out.input.clear();
        for (const Json& e : doc.at("input")) {
            RawInputEvent ev;
            // The size is tested before items 1 and 2 are read, as indexing past the end of an
            // array is not checked.
            if (!e.is_array() || e.size() < 3 || !KindFromName(e[1].get<std::string>(), ev.kind))
                return bad("an input entry is not [frame, kind, ...]: " + e.dump());
            std::uint64_t frame = e[0].get<std::uint64_t>();
            if (IsKey(ev.kind))
                ev.key = static_cast<Key>(e[2].get<int>());
            else if (e.size() == 4)
                ev.position = {e[2].get<float>(), e[3].get<float>()};
            else
                return bad("a pointer entry has no position: " + e.dump());
            // Entries for frames 5, 5 and 9 become two frames, the first with two events in file
            // order.
            if (out.input.empty() || out.input.back().frame != frame) {
                // RunLevels only moves forward through the input, so an entry for an earlier frame
                // would block all that follow it.
                if (!out.input.empty() && frame < out.input.back().frame) return bad("input frames go backwards");
                out.input.push_back({frame, {}});
            }
            out.input.back().events.push_back(ev);
        }
    } catch (const Json::exception& e) {
        return bad(std::string("a field is missing or of the wrong kind (") + e.what() + ")");
    }
    return true;
}

}  // namespace bulwark
