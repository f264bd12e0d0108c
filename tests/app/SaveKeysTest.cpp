/*
 * Checks the rules for single save keys: which names are accepted, and which values each may hold.
 * Each KeyCase row is passed to SaveKeys::Check, which answers with an empty string when the pair
 * is fine and with a description of the problem otherwise.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/SaveKeys.h"

namespace bulwark {
namespace {

struct KeyCase {
    const char* key;
    PrefsValue value;
    // Only a part of the message, so the rest of its wording can change without touching the
    // table.
    const char* problem;  // "" when the key and value are fine
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.key; }

class SaveKeyCheck : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SaveKeyCheck, AcceptsWhatTheGameWritesAndNamesWhatIsWrong) {
    const std::string problem = SaveKeys::Check(GetParam().key, GetParam().value);
    // The two outcomes need different checks: a search for "" succeeds in any string, so a good
    // row looked up that way would pass even when Check complained.
    if (std::string(GetParam().problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
    }
}

// Numbers inside key names must be in plain form: house12_health passes, house01_health and
// 07current_wave_index do not. Wave index keys count from 1, so 0current_wave_index is refused,
// yet the item amounts accept -1 as their number. Names before _picked_parts must not be empty but
// may hold spaces, as the _upgrade_times row shows. Lower bounds differ too: -1 is fine for
// last_picked_armor but not for last_picked_weapon. Tests are named by index because keys repeat
// and contain characters a test name cannot have.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveKeyCheck,
    ::testing::Values(
        KeyCase{"wallet", 0, ""}, KeyCase{"wallet", 2147483647, ""},
        KeyCase{"wallet", -1, "from 0 to 2147483647, not -1"}, KeyCase{"wallet", std::string("5"), "not \"5\""},
        KeyCase{"old_wallet", 3, ""}, KeyCase{"last_printed_balance", 9, ""},
        KeyCase{"waves_passed", 1, ""}, KeyCase{"waves_passed", 0, "from 1"},
        KeyCase{"current_level", 0, "from 1"}, KeyCase{"last_unlocked_level_index", 0, ""},
        KeyCase{"last_played_scene_index", 2, ""},
        KeyCase{"last_picked_weapon", 5, ""}, KeyCase{"last_picked_weapon", -1, "from 0"},
        KeyCase{"last_picked_armor", -1, ""}, KeyCase{"last_picked_boots", -2, "from -1"},
        KeyCase{"vibration_state", std::string("True"), ""}, KeyCase{"wave_button_clicked", std::string("False"), ""},
        KeyCase{"vibration_state", std::string("true"), "\"True\" or \"False\""},
        KeyCase{"vibration_state", 1, "\"True\" or \"False\""},
        KeyCase{"house0_health", 250, ""}, KeyCase{"house12_health", 0, ""},
        KeyCase{"house_health", 1, "not a key"}, KeyCase{"house01_health", 1, "not a key"},
        KeyCase{"housex_health", 1, "not a key"}, KeyCase{"house3_health", -5, "from 0"},
        KeyCase{"1current_wave_index", 2, ""}, KeyCase{"12current_wave_index", 0, ""},
        KeyCase{"0current_wave_index", 0, "not a key"}, KeyCase{"current_wave_index", 0, "not a key"},
        KeyCase{"07current_wave_index", 0, "not a key"},
        KeyCase{"2_unlocked_items_amount", 3, ""}, KeyCase{"-1_unlocked_items_amount", 0, ""},
        KeyCase{"_unlocked_items_amount", 0, "not a key"},
        KeyCase{"Sword_upgrade_times", 1, ""}, KeyCase{"Tower Left_upgrade_times", 0, ""},
        KeyCase{"Sword_picked_parts", 4, ""}, KeyCase{"_picked_parts", 4, "not a key"},
        KeyCase{"Sword_picked_parts", -1, "from 0"},
        KeyCase{"score", 1, "not a key"}, KeyCase{"", 1, "not a key"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace bulwark
