/*
 * Sells upgrade levels through a wallet and keeps the bought level in PlayerPrefs. Upgrade only
 * passes this object to the wallet; the level rises in OnPurchased, which stores it and then
 * raises Upgraded. No copy is held in a field: UpgradeTimes reads the store each time, so the
 * write has to come before the raise for listeners to see the new level.
 */
#include "castle/BuildingUpgrader.h"

#include <algorithm>

#include "economy/WalletSO.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

void BuildingUpgrader::Reflect(FieldSet& f) {
    f.Field("_upgradesAmount", _upgradesAmount);
    f.Field("_upgradePrices", _upgradePrices);
    f.Field("_wallet", _wallet);
}

void BuildingUpgrader::CheckFields(std::vector<FieldProblem>& problems) const {
    // Stops here because the cast to size_t below would turn a negative count into a huge one.
    if (_upgradesAmount < 0) {
        problems.push_back({"_upgradesAmount", "expected 0 or more levels"});
        return;
    }
    if (_upgradePrices.size() != static_cast<size_t>(_upgradesAmount))
        problems.push_back({"_upgradePrices", "expected " + std::to_string(_upgradesAmount) +
                                                  " prices, one per upgrade (_upgradesAmount), got " +
                                                  std::to_string(_upgradePrices.size())});
    for (size_t i = 0; i < _upgradePrices.size(); ++i)
        if (_upgradePrices[i] < 0)
            problems.push_back({"_upgradePrices[" + std::to_string(i) + "]", "expected a price of 0 or more"});
}

// An object named Tower stores under Tower_upgrade_times, so renaming it makes the level start
// from 0 again unless the new name already has one.
std::string BuildingUpgrader::UpgradeTimesKey() const { return GetGameObject().Name() + "_upgrade_times"; }

int32_t BuildingUpgrader::UpgradeTimes() const { return PlayerPrefs::GetInt(UpgradeTimesKey(), 0); }

void BuildingUpgrader::SetUpgradeTimes(int32_t value) {
    // A level above the maximum is dropped, not clamped: the stored one stays.
    if (value > _upgradesAmount) return;
    PlayerPrefs::SetInt(UpgradeTimesKey(), value);
}

// With 2 upgrades priced {10, 20}, level 0 costs 10, level 1 costs 20 and level 2 gives
// NothingToBuy.
int32_t BuildingUpgrader::Price() const {
    if (IsCompletelyUpgraded()) return NothingToBuy;
    const size_t level = static_cast<size_t>(std::max(UpgradeTimes(), 0));
    // A table shorter than the levels (a content error) sells nothing rather than reading past it.
    return level < _upgradePrices.size() ? _upgradePrices[level] : NothingToBuy;
}

void BuildingUpgrader::Upgrade() {
    if (!_wallet) {
        Log::Error("BuildingUpgrader " + GetGameObject().Path() + " has no wallet");
        return;
    }
    _wallet->Purchase(*this);
}

void BuildingUpgrader::OnPurchased() {
    if (IsCompletelyUpgraded()) return;
    SetUpgradeTimes(std::max(UpgradeTimes(), 0) + 1);  // a stray negative stored level starts from 0
    Upgraded.Raise();
}

void BuildingUpgrader::ResetProgress() {
    SetUpgradeTimes(0);
    // Raised even if the level was 0 already.
    Upgraded.Raise();
}

BULWARK_COMPONENT(BuildingUpgrader)
BULWARK_OPERATIONS(BuildingUpgrader, ops.Add("Upgrade", &BuildingUpgrader::Upgrade);
                   ops.Add("ResetProgress", &BuildingUpgrader::ResetProgress);)

}  // namespace bulwark
