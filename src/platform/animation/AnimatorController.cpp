/*
 * Turns JSON text into a shared controller and computes the hashes its parameters and states are
 * found by. Load reads a file and hands the text to Parse, which has AnimatorControllerReader fill
 * a new controller and collect errors. The two lookups scan in order, so the first of several
 * equal hashes wins.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/content/JsonFile.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/animation/AnimatorControllerReader.h"

namespace bulwark {
namespace {

// Each entry holds the result of eight bit steps for one byte value, so hashing costs one lookup
// per byte. The polynomial is in its bit-reversed form, which is why the shifts go right.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// Cuts the folders first, so a dot in a folder name is not taken for the extension:
// "animators/Hero.json" gives "Hero".
std::string StemOf(const std::string& file) {
    size_t slash = file.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = stem.rfind('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

}  // namespace

int AnimatorStringToHash(std::string_view name) {
    static const std::array<std::uint32_t, 256> kTable = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = kTable[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    // Hashes with the top bit set come out negative, so a negative value is a valid hash:
    // "123456789" gives 0xCBF43926. An empty name gives 0.
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

int AnimatorControllerLayer::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

void AnimatorController::SetName(std::string name, std::string file) {
    name_ = std::move(name);
    file_ = std::move(file);
}

AnimatorController::ReadResult AnimatorController::Parse(std::string_view json, const std::string& file) {
    ReadResult result;
    std::string reason;
    int line = 0, column = 0;
    std::optional<Json> parsed = ParseJsonText(json, reason, line, column);
    if (!parsed) {
        // Without a line number above 0 there is no position to report, so the message leaves it
        // out.
        std::string place = line > 0 ? " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")" : "";
        result.errors.push_back(file + ": not valid JSON" + place + ": " + reason);
        return result;
    }
    const Json& root = *parsed;
    auto controller = std::make_shared<AnimatorController>();
    controller->SetName(StemOf(file), file);
    AnimatorControllerReader reader(*controller, file);
    reader.Read(root);
    result.errors = std::move(reader.Errors());
    // One error is enough to drop the whole controller, so callers never receive a partly read
    // one.
    if (result.errors.empty()) result.controller = std::move(controller);
    return result;
}

AnimatorController::ReadResult AnimatorController::Load(const std::string& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ReadResult result;
        result.errors.push_back(file + ": cannot open " + path);
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file);
}

}  // namespace bulwark
