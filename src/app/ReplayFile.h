#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/SyntheticInput.h"

namespace bulwark {

// The input of one frame of a recorded run.
struct RecordedFrame {
    std::uint64_t frame = 0;  // 0 is the first frame the run steps
    std::vector<RawInputEvent> events;
};

// A recorded run: what it needs to be played again (seed, start scene, content, length) and
// the input of every frame that had any. Frames without input are not written.
struct ReplayFile {
    static constexpr int kFormatVersion = 1;

    std::uint32_t seed = 0;
    int scene = 0;
    int levels = 0;
    std::string content;  // fingerprint of the content folder it was recorded with
    std::uint64_t frames = 0;
    std::vector<RecordedFrame> input;

    bool Save(const std::filesystem::path& file, std::string& error) const;
    // False, with a message naming the file and what is wrong, when it cannot be read.
    static bool Load(const std::filesystem::path& file, ReplayFile& out, std::string& error);
};

// A short hash of every file of a content folder (names and bytes), so a replay recorded with
// other content is recognised.
std::string ContentFingerprint(const std::filesystem::path& contentDir);

}  // namespace bulwark
