/*
 * Answers for the boots' real speed, shown speed and unlock state by asking their LootInfo on each
 * call, so no copy is kept here that could go stale.
 */
#include "equipment/BootsInfo.h"

#include "economy/LootInfo.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void BootsInfo::Reflect(FieldSet& f) { f.Field("_lootInfo", _lootInfo); }

void BootsInfo::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!_lootInfo) problems.push_back({"_lootInfo", "expected the boots' item (a LootInfo), got null"});
}

float BootsInfo::IncreaseSpeed() const { return _lootInfo ? _lootInfo->UpgradeValue() : 0.0f; }

float BootsInfo::FakeIncreaseSpeed() const { return _lootInfo ? _lootInfo->FakeUpgradeValue() : 0.0f; }

// Boots without an item count as locked, so BootsChanger refuses them.
bool BootsInfo::IsUnlocked() const { return _lootInfo && _lootInfo->IsUnlocked(); }

BULWARK_DATA_ASSET(BootsInfo)

}  // namespace bulwark
