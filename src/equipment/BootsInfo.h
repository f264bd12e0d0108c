#pragma once

#include "platform/content/DataAsset.h"

namespace bulwark {

class FieldSet;
class LootInfo;

// A pair of boots' make: the item whose current upgrade value is the hero's base speed while
// they are worn, and whose shown (fake) value is that speed as a percentage of normal.
class BootsInfo : public DataAsset {
public:
    class LootInfo* _lootInfo = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    class LootInfo* LootInfo() const { return _lootInfo; }
    // 0 without an item.
    float IncreaseSpeed() const;
    float FakeIncreaseSpeed() const;
    bool IsUnlocked() const;
};

}  // namespace bulwark
