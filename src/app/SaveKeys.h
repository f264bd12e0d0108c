#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace bulwark {

// The preference keys the game writes, with the kind and range of value each may hold: what
// an imported save is checked against.
class SaveKeys {
public:
    // "" when the game knows the key and the value fits it; otherwise what is wrong, as a
    // phrase ("is not a key the game knows", "must be a whole number from 0 to ...").
    static std::string Check(std::string_view key, const PrefsValue& value);
    static bool Known(std::string_view key);
};

}  // namespace bulwark
