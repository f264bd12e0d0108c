#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/ICostable.h"
#include "platform/content/DataAsset.h"
#include "platform/events/Event.h"

namespace bulwark {

class FieldSet;
class Rarity;
class Template;

// The economy of one piece of equipment: parts to unlock it, its rarity, its upgrade levels
// 1..N with their prices and stat values, and the piece that drops for a part. The bought level
// and the picked parts persist under the item's name.
class LootInfo : public DataAsset, public ICostable {
public:
    // Raised after every upgrade purchase.
    Event<> Upgraded;

    std::string _icon;
    std::string _name;
    int32_t _partsPickToUnlock = 0;
    class Rarity* _rarity = nullptr;
    int32_t _upgradesAmount = 1;
    // Entry L is the price of going from level L to L + 1 (entry 0 is never charged).
    std::vector<int32_t> _upgradePrices = {0};
    // Entry L - 1 is the stat at level L.
    std::vector<float> _upgradeValues = {0};
    // What the player is shown for each level instead; empty shows the real values.
    std::vector<float> _fakeUpgradeValues;
    const Template* _dropPrefab = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    const std::string& Icon() const { return _icon; }
    // The item's own name (DataAsset::Name is the asset's path).
    const std::string& Name() const { return _name; }
    int32_t PartsPickToUnlock() const { return _partsPickToUnlock; }
    class Rarity* Rarity() const { return _rarity; }
    int32_t UpgradesAmount() const { return _upgradesAmount; }
    const std::vector<int32_t>& UpgradePrices() const { return _upgradePrices; }
    const Template* DropPrefab() const { return _dropPrefab; }

    // Built once per name, so reading an item's level on every hit allocates nothing.
    const std::string& UpgradeTimesKey() const;
    const std::string& PickedPartsKey() const;

    // The bought level, 1 when nothing is stored.
    int32_t UpgradeTimes() const;
    // Parts collected so far.
    int32_t PickedParts() const;
    bool IsUnlocked() const { return PickedParts() == _partsPickToUnlock; }
    bool IsCompletelyUpgraded() const { return UpgradeTimes() >= _upgradesAmount; }

    int32_t Price() const override;
    float UpgradeValue() const;
    float FakeUpgradeValue() const;
    // What the next upgrade adds; 0 at the top level.
    float IncreaseUpgradeValue() const;
    float FakeIncreaseUpgradeValue() const;

    // One more part collected.
    void Pick();
    void OnPurchased() override;
    void OnPurchaseFailed() override {}

private:
    void SetUpgradeTimes(int32_t value);
    void SetPickedParts(int32_t value);
    // The level tables are read at: the stored level kept within 1..N.
    int32_t Level() const;
    const std::vector<float>& ShownValues() const;
    static float ValueAt(const std::vector<float>& table, int32_t index);
    void RefreshKeys() const;

    mutable std::string keysName_;
    mutable std::string upgradeTimesKey_;
    mutable std::string pickedPartsKey_;
    mutable bool keysBuilt_ = false;
    float IncreaseOf(const std::vector<float>& table) const;
};

}  // namespace bulwark
