/*
 * Looks up a building's health by upgrade level, clamping levels outside the table, and reports an
 * empty table or healths of 0 or less as content problems.
 */
#include "castle/BuildingUpgradesInfo.h"

#include <string>

#include "platform/content/Reflection.h"

namespace bulwark {

void BuildingUpgradesInfo::Reflect(FieldSet& f) { f.Field("_upgradesHealth", _upgradesHealth); }

void BuildingUpgradesInfo::CheckFields(std::vector<FieldProblem>& problems) const {
    if (_upgradesHealth.empty()) problems.push_back({"_upgradesHealth", "expected the health of at least level 0"});
    for (size_t i = 0; i < _upgradesHealth.size(); ++i)
        if (_upgradesHealth[i] <= 0)
            problems.push_back({"_upgradesHealth[" + std::to_string(i) + "]", "expected a health above 0"});
}

// With healths {100, 150, 200}, level 1 gives 150 and level 7 gives 200; an empty table gives 0.
int32_t BuildingUpgradesInfo::GetCurrentHealth(int32_t upgradeLevel) const {
    if (_upgradesHealth.empty()) return 0;
    if (upgradeLevel < 0) return _upgradesHealth.front();
    if (static_cast<size_t>(upgradeLevel) >= _upgradesHealth.size()) return _upgradesHealth.back();
    return _upgradesHealth[static_cast<size_t>(upgradeLevel)];
}

BULWARK_DATA_ASSET(BuildingUpgradesInfo)

}  // namespace bulwark
