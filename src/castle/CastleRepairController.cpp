/*
 * Quotes and sells one repair for the whole castle. Price multiplies the average damage from
 * AvarageDamage by the rate PricePerPercent picks for the upgrade level, then adds BasePrice.
 * Repair only hands this object to the wallet as the thing to buy; the buildings are restored in
 * OnPurchased, which then raises Repaired so that displays can refresh. No damage or price is
 * stored, so each query works from the buildings and upgrader as they are then.
 */
#include "castle/CastleRepairController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "castle/Building.h"
#include "castle/BuildingUpgrader.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "economy/WalletSO.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void CastleRepairController::Reflect(FieldSet& f) {
    f.Field("_castle", _castle);
    f.Field("_buildingUpgrader", _buildingUpgrader);
    f.Field("_repairPricesPerDamagePercent", _repairPricesPerDamagePercent);
    f.Field("_wallet", _wallet);
}

void CastleRepairController::CheckFields(std::vector<FieldProblem>& problems) const {
    if (_repairPricesPerDamagePercent.empty())
        problems.push_back({"_repairPricesPerDamagePercent", "expected a price per percent for every upgrade level"});
    for (size_t i = 0; i < _repairPricesPerDamagePercent.size(); ++i)
        if (_repairPricesPerDamagePercent[i] < 0)
            problems.push_back({"_repairPricesPerDamagePercent[" + std::to_string(i) + "]", "expected 0 or more"});
    // With 3 upgrades there are levels 0 to 3, so 4 prices are expected. A longer list passes, and
    // an empty one is left to the first check so that it isn't reported twice.
    if (!_buildingUpgrader) return;
    const size_t levels = static_cast<size_t>(std::max(_buildingUpgrader->UpgradesAmount(), 0)) + 1;
    if (!_repairPricesPerDamagePercent.empty() && _repairPricesPerDamagePercent.size() < levels)
        problems.push_back({"_repairPricesPerDamagePercent",
                            "expected " + std::to_string(levels) + " prices, one per upgrade level 0.." +
                                std::to_string(levels - 1) + ", got " +
                                std::to_string(_repairPricesPerDamagePercent.size())});
}

// Healths of 50/100, 100/100 and 0/100 give (50 + 0 + 100) / 3 = 50. Buildings skipped for want of
// a health maximum still count in the divisor and so pull the average down.
float CastleRepairController::AvarageDamage() const {
    if (!_castle || _castle->Buildings().empty()) return 0;
    float sum = 0;
    for (Building* building : _castle->Buildings()) {
        const class DamageReciever* holder = building->DamageReciever();
        if (!holder || holder->MaxHealth() <= 0) continue;  // nothing to measure against: undamaged
        const float health = static_cast<float>(std::max(holder->Health(), 0));
        sum += 100.0f - health / static_cast<float>(holder->MaxHealth()) * 100.0f;
    }
    return sum / static_cast<float>(_castle->Buildings().size());
}

// The level is clamped to the list, so a short list charges its last price for the levels beyond
// it. An empty list gives 0, which leaves only BasePrice to pay.
int32_t CastleRepairController::PricePerPercent() const {
    if (_repairPricesPerDamagePercent.empty()) return 0;
    if (!_buildingUpgrader || _buildingUpgrader->IsCompletelyUpgraded()) return _repairPricesPerDamagePercent.back();
    const size_t level = static_cast<size_t>(std::max(_buildingUpgrader->UpgradeTimes(), 0));
    return _repairPricesPerDamagePercent[std::min(level, _repairPricesPerDamagePercent.size() - 1)];
}

// At 12.5 percent damage and 3 coins per percent, 37.5 is cut to 37 and the price is 47. An
// undamaged castle still quotes 10, so callers ask IsDamaged first.
int32_t CastleRepairController::Price() const {
    // In double, so a huge price per percent saturates instead of overflowing.
    const double price = std::trunc(static_cast<double>(AvarageDamage() * static_cast<float>(PricePerPercent()))) +
                         BasePrice;
    return static_cast<int32_t>(std::min<double>(price, std::numeric_limits<int32_t>::max() - 1));
}

void CastleRepairController::Repair() {
    if (!_wallet) {
        Log::Error("CastleRepairController " + GetGameObject().Path() + " has no wallet");
        return;
    }
    _wallet->Purchase(*this);
}

void CastleRepairController::OnPurchased() {
    if (!_castle) return;
    for (Building* building : _castle->Buildings()) building->Repair();
    // Raised after the loop, because listeners read the damage again and must find every building
    // already repaired.
    Repaired.Raise();
}

BULWARK_COMPONENT(CastleRepairController)
BULWARK_OPERATIONS(CastleRepairController, ops.Add("Repair", &CastleRepairController::Repair);)

}  // namespace bulwark
