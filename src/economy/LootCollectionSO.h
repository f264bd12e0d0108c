#pragma once

#include <vector>

#include "platform/content/DataAsset.h"

namespace bulwark {

class FieldSet;
class LootInfo;
class Rarity;

// A list of items (what can drop, what a wave hands out, what a shop sells).
class LootCollectionSO : public DataAsset {
public:
    std::vector<LootInfo*> _loots;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    const std::vector<LootInfo*>& Loots() const { return _loots; }
    // A uniformly random item among those still locked; null when every item is unlocked.
    LootInfo* GetRandomLoot() const;
    // The same among the locked items of the given rarity.
    LootInfo* GetRandomLoot(const Rarity* rarity) const;

private:
    LootInfo* RandomOf(const std::vector<LootInfo*>& candidates) const;
};

}  // namespace bulwark
