#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "economy/LootInfo.h"
#include "economy/Rarity.h"

namespace bulwark {

// The order of a shop's grid: the unlocked items from the rarest to the most common, then the
// locked ones from the most common to the rarest; items without an item record are left out.
// Ties keep the collection order, or, with `byName`, stand in the order of their item names.
template <class T, class LootOf>
std::vector<T*> GridOrder(const std::vector<T*>& collection, LootOf lootOf, bool byName) {
    auto chance = [&](T* item) {
        const LootInfo* loot = lootOf(item);
        return loot->Rarity() ? loot->Rarity()->DropChance() : 0.0f;
    };
    std::vector<T*> unlocked, locked;
    for (T* item : collection) {
        const LootInfo* loot = item ? lootOf(item) : nullptr;
        if (loot) (loot->IsUnlocked() ? unlocked : locked).push_back(item);
    }
    for (std::vector<T*>* part : {&unlocked, &locked}) {
        if (byName)
            std::stable_sort(part->begin(), part->end(),
                             [&](T* a, T* b) { return lootOf(a)->Name() < lootOf(b)->Name(); });
    }
    std::stable_sort(unlocked.begin(), unlocked.end(), [&](T* a, T* b) { return chance(a) < chance(b); });
    std::stable_sort(locked.begin(), locked.end(), [&](T* a, T* b) { return chance(a) > chance(b); });
    unlocked.insert(unlocked.end(), locked.begin(), locked.end());
    return unlocked;
}

}  // namespace bulwark
