/*
 * Answers for an armor's health and unlock state by asking its LootInfo on each call, so no copy
 * is kept here that could go stale.
 */
#include "equipment/ArmorInfo.h"

#include "economy/LootInfo.h"
#include "platform/content/Reflection.h"
#include "weapons/DamageMath.h"

namespace bulwark {

void ArmorInfo::Reflect(FieldSet& f) { f.Field("_lootInfo", _lootInfo); }

void ArmorInfo::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!_lootInfo) problems.push_back({"_lootInfo", "expected the armor's item (a LootInfo), got null"});
}

int32_t ArmorInfo::IncreaseHealth() const { return _lootInfo ? TruncateToInt(_lootInfo->UpgradeValue()) : 0; }

// An armor without an item counts as locked, so ArmorChanger refuses it.
bool ArmorInfo::IsUnlocked() const { return _lootInfo && _lootInfo->IsUnlocked(); }

BULWARK_DATA_ASSET(ArmorInfo)

}  // namespace bulwark
