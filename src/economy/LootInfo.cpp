/*
 * Holds an item's tables and works out price, value and next gain from its saved progress. Picked
 * parts and the upgrade level live in PlayerPrefs under keys made from the item's name, so
 * renaming an item starts its progress afresh. Levels count from 1 and tables from 0: the entry at
 * Level() - 1 belongs to the current level and the one at Level() to the next. A purchase stores
 * the next level and then raises Upgraded.
 */
#include "economy/LootInfo.h"

#include <algorithm>
#include <limits>

#include "economy/Rarity.h"
#include "platform/content/Reflection.h"
#include "platform/core/Template.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

void LootInfo::Reflect(FieldSet& f) {
    f.Field("_icon", _icon);
    f.Field("_name", _name);
    f.Field("_partsPickToUnlock", _partsPickToUnlock);
    f.Field("_rarity", _rarity);
    f.Field("_upgradesAmount", _upgradesAmount);
    f.Field("_upgradePrices", _upgradePrices);
    f.Field("_upgradeValues", _upgradeValues);
    f.Field("_fakeUpgradeValues", _fakeUpgradeValues);
    f.Field("_dropPrefab", _dropPrefab);
}

void LootInfo::CheckFields(std::vector<FieldProblem>& problems) const {
    if (_name.empty()) problems.push_back({"_name", "expected the item's name (its progress is stored under it)"});
    if (_partsPickToUnlock < 0) problems.push_back({"_partsPickToUnlock", "expected 0 or more parts"});
    if (!_rarity) problems.push_back({"_rarity", "expected a rarity, got null"});
    if (_upgradesAmount < 1) {
        problems.push_back({"_upgradesAmount", "expected at least 1 level"});
        // The table checks below need a positive count; a negative one would turn into a huge
        // size_t.
        return;
    }
    const size_t n = static_cast<size_t>(_upgradesAmount);
    const std::string levels = std::to_string(n) + " entries, one per level (_upgradesAmount is " +
                               std::to_string(n) + ")";
    if (_upgradePrices.size() != n)
        problems.push_back({"_upgradePrices", "expected " + levels + ", got " + std::to_string(_upgradePrices.size())});
    if (_upgradeValues.size() != n)
        problems.push_back({"_upgradeValues", "expected " + levels + ", got " + std::to_string(_upgradeValues.size())});
    if (!_fakeUpgradeValues.empty() && _fakeUpgradeValues.size() != n)
        problems.push_back({"_fakeUpgradeValues", "expected none or " + levels + ", got " +
                                                      std::to_string(_fakeUpgradeValues.size())});
    for (size_t i = 0; i < _upgradePrices.size(); ++i)
        if (_upgradePrices[i] < 0)
            problems.push_back({"_upgradePrices[" + std::to_string(i) + "]", "expected a price of 0 or more"});
}

// Builds the key strings once and again only when _name has changed, which spares joining strings
// on each read. keysBuilt_ covers an empty name, which would match the empty keysName_ before any
// key was built.
void LootInfo::RefreshKeys() const {
    if (keysBuilt_ && keysName_ == _name) return;
    keysName_ = _name;
    upgradeTimesKey_ = _name + "_upgrade_times";
    pickedPartsKey_ = _name + "_picked_parts";
    keysBuilt_ = true;
}

const std::string& LootInfo::UpgradeTimesKey() const {
    RefreshKeys();
    return upgradeTimesKey_;
}

const std::string& LootInfo::PickedPartsKey() const {
    RefreshKeys();
    return pickedPartsKey_;
}

// An item with no record starts at level 1, the first entry of its tables.
int32_t LootInfo::UpgradeTimes() const { return PlayerPrefs::GetInt(UpgradeTimesKey(), 1); }

void LootInfo::SetUpgradeTimes(int32_t value) {
    // A level past the top is ignored and the stored one stays.
    if (value > _upgradesAmount) return;
    PlayerPrefs::SetInt(UpgradeTimesKey(), value);
}

int32_t LootInfo::PickedParts() const { return PlayerPrefs::GetInt(PickedPartsKey(), 0); }

void LootInfo::SetPickedParts(int32_t value) { PlayerPrefs::SetInt(PickedPartsKey(), value); }

// The stored number may lie outside the current tables, for example after levels were removed. The
// inner max keeps the upper bound at 1 or more, since std::clamp is undefined when the bounds
// cross.
int32_t LootInfo::Level() const { return std::clamp(UpgradeTimes(), 1, std::max(1, _upgradesAmount)); }

int32_t LootInfo::Price() const {
    if (IsCompletelyUpgraded()) return NothingToBuy;
    // The price of a level sits at that level's own entry, so the next one is read at Level().
    // With prices 0, 100 and 250, an item at level 1 costs 100; the first entry is never charged.
    const size_t index = static_cast<size_t>(Level());
    // A table shorter than the levels (caught when content loads) sells nothing rather than
    // reading past its end.
    return index < _upgradePrices.size() ? _upgradePrices[index] : NothingToBuy;
}

// Clamps the index to the table: in a table of three, 5 reads the last entry and -1 the first. An
// empty table gives 0.
float LootInfo::ValueAt(const std::vector<float>& table, int32_t index) {
    if (table.empty()) return 0;
    return table[std::min(static_cast<size_t>(std::max(index, 0)), table.size() - 1)];
}

// The fake values replace the real ones for display only when there are some; UpgradeValue keeps
// reading the real table.
const std::vector<float>& LootInfo::ShownValues() const {
    return _fakeUpgradeValues.empty() ? _upgradeValues : _fakeUpgradeValues;
}

float LootInfo::UpgradeValue() const {
    return ValueAt(_upgradeValues, IsCompletelyUpgraded() ? _upgradesAmount - 1 : Level() - 1);
}

float LootInfo::FakeUpgradeValue() const {
    return ValueAt(ShownValues(), IsCompletelyUpgraded() ? _upgradesAmount - 1 : Level() - 1);
}

// The gain of the next level over the current one: with values 10, 15 and 25, level 2 gives 25 -
// 15 = 10. If the table is too short, both reads can clamp to the last entry and the gain is 0.
float LootInfo::IncreaseOf(const std::vector<float>& table) const {
    if (IsCompletelyUpgraded()) return 0;
    return ValueAt(table, Level()) - ValueAt(table, Level() - 1);
}

float LootInfo::IncreaseUpgradeValue() const { return IncreaseOf(_upgradeValues); }

float LootInfo::FakeIncreaseUpgradeValue() const { return IncreaseOf(ShownValues()); }

void LootInfo::Pick() {
    const int32_t parts = PickedParts();
    // Stops at the largest int32_t, because adding one more would be signed overflow.
    if (parts < std::numeric_limits<int32_t>::max()) SetPickedParts(parts + 1);
}

void LootInfo::OnPurchased() {
    SetUpgradeTimes(Level() + 1);  // from the level in use, so a stray stored value cannot overflow
    // Raised after the level is stored, so listeners that read the price or value get the new
    // ones.
    Upgraded.Raise();
}

BULWARK_DATA_ASSET(LootInfo)

}  // namespace bulwark
