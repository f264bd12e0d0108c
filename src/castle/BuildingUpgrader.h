#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/ICostable.h"
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class FieldSet;
class WalletSO;

// The upgrade level of the buildings that follow it, bought with coins, from 0 to N and kept
// under its scene object's name (so upgraders of one name share a level across levels).
class BuildingUpgrader : public Component, public ICostable {
public:
    Event<> Upgraded;

    int32_t _upgradesAmount = 0;
    // Entry L is the price of going from level L to L + 1.
    std::vector<int32_t> _upgradePrices;
    WalletSO* _wallet = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    std::string UpgradeTimesKey() const;
    // The bought level, 0 when nothing is stored.
    int32_t UpgradeTimes() const;
    int32_t UpgradesAmount() const { return _upgradesAmount; }
    bool IsCompletelyUpgraded() const { return UpgradeTimes() >= _upgradesAmount; }

    int32_t Price() const override;
    // Buys the next level through the wallet.
    void Upgrade();
    void OnPurchased() override;
    void OnPurchaseFailed() override {}
    // Back to level 0.
    void ResetProgress();

private:
    void SetUpgradeTimes(int32_t value);
};

}  // namespace bulwark
