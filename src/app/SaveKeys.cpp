#include "app/SaveKeys.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "castle/CastleHealthSaver.h"

namespace bulwark {

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

enum class Kind { Number, Flag };

struct Rule {
    Kind kind;
    int32_t min = 0;
    int32_t max = kMax;
};

constexpr Rule Number(int32_t min) { return {Kind::Number, min, kMax}; }
constexpr Rule Flag() { return {Kind::Flag}; }

struct Exact {
    std::string_view key;
    Rule rule;
};

// Keys of one fixed text each.
constexpr std::array<Exact, 12> kExact{{
    {"wallet", Number(0)},                     // coins, never negative
    {"old_wallet", Number(0)},
    {"last_printed_balance", Number(0)},
    {"waves_passed", Number(1)},               // the game-wide wave number, from 1
    {"last_unlocked_level_index", Number(0)},
    {"current_level", Number(1)},              // the running level number, from 1
    {"last_played_scene_index", Number(0)},
    {"last_picked_weapon", Number(0)},         // a position in the weapon collection
    {"last_picked_armor", Number(-1)},         // -1: none worn
    {"last_picked_boots", Number(-1)},
    {"wave_button_clicked", Flag()},
    {"vibration_state", Flag()},
}};

bool Digits(std::string_view text, bool leadingZeroAllowed) {
    if (text.empty()) return false;
    if (!leadingZeroAllowed && text.size() > 1 && text[0] == '0') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string_view HouseKeyStart() {
    std::string_view key = CastleHealthSaver::HOUSE_HEALTH_KEY;
    return key.substr(0, key.find("{0}"));
}

std::string_view HouseKeyEnd() {
    std::string_view key = CastleHealthSaver::HOUSE_HEALTH_KEY;
    return key.substr(key.find("{0}") + 3);
}

// Keys built from a number or a name.
std::optional<Rule> Built(std::string_view key) {
    // "house{0}_health", {0} = the building's index in the castle
    if (key.substr(0, HouseKeyStart().size()) == HouseKeyStart() && EndsWith(key, HouseKeyEnd())) {
        std::string_view index = key.substr(HouseKeyStart().size(), key.size() - HouseKeyStart().size() - HouseKeyEnd().size());
        if (Digits(index, false)) return Number(0);
    }
    // the level number, then "current_wave_index": the index of the level's next wave
    if (EndsWith(key, "current_wave_index")) {
        std::string_view level = key.substr(0, key.size() - std::string_view("current_wave_index").size());
        if (Digits(level, false) && level != "0") return Number(0);
    }
    // "{0}_unlocked_items_amount", {0} = the shop's identifier
    if (EndsWith(key, "_unlocked_items_amount")) {
        std::string_view shop = key.substr(0, key.size() - std::string_view("_unlocked_items_amount").size());
        if (!shop.empty() && shop[0] == '-') shop.remove_prefix(1);
        if (Digits(shop, false)) return Number(0);
    }
    // an item's or a building upgrader's name, then "_upgrade_times" (items count from 1,
    // buildings from 0); an item's name, then "_picked_parts"
    if (EndsWith(key, "_upgrade_times") || EndsWith(key, "_picked_parts")) return Number(0);
    return std::nullopt;
}

std::optional<Rule> RuleOf(std::string_view key) {
    for (const Exact& exact : kExact)
        if (exact.key == key) return exact.rule;
    return Built(key);
}

// The value as the file writes it, for messages (long texts cut short).
std::string Shown(const PrefsValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    const std::string& text = std::get<std::string>(value);
    return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}

std::string CheckValue(const Rule& rule, const PrefsValue& value) {
    if (rule.kind == Kind::Flag) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text || (*text != "True" && *text != "False"))
            return "must be the text \"True\" or \"False\", not " + Shown(value);
        return "";
    }
    const auto* number = std::get_if<int32_t>(&value);
    if (!number || *number < rule.min || *number > rule.max)
        return "must be a whole number from " + std::to_string(rule.min) + " to " + std::to_string(rule.max) +
               ", not " + Shown(value);
    return "";
}

}  // namespace

bool SaveKeys::Known(std::string_view key) { return RuleOf(key).has_value(); }

std::string SaveKeys::Check(std::string_view key, const PrefsValue& value) {
    std::optional<Rule> rule = RuleOf(key);
    if (!rule) return "is not a key the game knows";
    return CheckValue(*rule, value);
}

}  // namespace bulwark
