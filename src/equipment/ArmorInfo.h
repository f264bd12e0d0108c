#pragma once

#include <cstdint>

#include "platform/content/DataAsset.h"

namespace bulwark {

class FieldSet;
class LootInfo;

// An armor's make: the item whose current upgrade value is the hero's health while it is worn.
class ArmorInfo : public DataAsset {
public:
    class LootInfo* _lootInfo = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    class LootInfo* LootInfo() const { return _lootInfo; }
    // The item's upgrade value with the fraction dropped (99.9 gives 99); 0 without an item.
    int32_t IncreaseHealth() const;
    bool IsUnlocked() const;
};

}  // namespace bulwark
