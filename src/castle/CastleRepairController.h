#pragma once

#include <cstdint>
#include <vector>

#include "economy/ICostable.h"
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class BuildingUpgrader;
class Castle;
class FieldSet;
class WalletSO;

// Sells the repair of the whole castle: every building, standing or fallen, back at full
// health, for the average damage in percent times a price per percent of the castle's
// upgrade level, plus 10 coins.
class CastleRepairController : public Component, public ICostable {
public:
    static constexpr int32_t BasePrice = 10;

    Event<> Repaired;

    Castle* _castle = nullptr;
    BuildingUpgrader* _buildingUpgrader = nullptr;
    // Coins per percent of average damage, entry L for upgrade level L.
    std::vector<int32_t> _repairPricesPerDamagePercent = {1};
    WalletSO* _wallet = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    // The buildings' average damage in percent: a fallen one counts 100, an untouched one 0.
    float AvarageDamage() const;
    bool IsDamaged() const { return AvarageDamage() > 0; }

    int32_t Price() const override;
    void Repair();
    void OnPurchased() override;
    void OnPurchaseFailed() override {}

private:
    int32_t PricePerPercent() const;
};

}  // namespace bulwark
