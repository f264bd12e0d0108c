#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace bulwark {

// A save carried between machines: every key of the preference store in a small versioned
// JSON document, one key per line:
//
//     {
//       "format": "bulwark-save",
//       "version": 1,
//       "keys": {
//         "vibration_state": "True",
//         "wallet": 120
//       }
//     }
class SaveFile {
public:
    static constexpr std::string_view FORMAT = "bulwark-save";
    static constexpr int VERSION = 1;

    // The document for these values, or "" and why in `error` (text that is not UTF-8
    // cannot be written as JSON).
    static std::string Write(const PrefsValues& values, std::string& error);

    // Reads a document and checks it whole: its format and version, and every key against the
    // game's keys (SaveKeys). Every problem names the line, and the key where there is one.
    struct ReadResult {
        PrefsValues values;
        std::vector<std::string> errors;  // "line 7: key 'wallet': must be a whole number ..."
    };
    static ReadResult Read(const std::string& text);
};

}  // namespace bulwark
