/*
 * Picks a random item among the locked ones by first collecting the candidates and then drawing an
 * index, which gives each listed entry the same chance.
 */
#include "economy/LootCollectionSO.h"

#include "economy/LootInfo.h"
#include "platform/content/Reflection.h"
#include "platform/core/Random.h"

namespace bulwark {

void LootCollectionSO::Reflect(FieldSet& f) { f.Field("_loots", _loots); }

void LootCollectionSO::CheckFields(std::vector<FieldProblem>& problems) const {
    // Null entries are reported here, yet both pickers skip them as well, so a faulty asset can
    // still be drawn from.
    for (size_t i = 0; i < _loots.size(); ++i)
        if (!_loots[i]) problems.push_back({"_loots[" + std::to_string(i) + "]", "expected an item, got null"});
}

LootInfo* LootCollectionSO::GetRandomLoot() const {
    std::vector<LootInfo*> locked;
    for (LootInfo* loot : _loots)
        if (loot && !loot->IsUnlocked()) locked.push_back(loot);
    return RandomOf(locked);
}

LootInfo* LootCollectionSO::GetRandomLoot(const Rarity* rarity) const {
    std::vector<LootInfo*> locked;
    // Rarities are compared by address: the argument must be the very object the items refer to,
    // not an equal copy.
    for (LootInfo* loot : _loots)
        if (loot && !loot->IsUnlocked() && loot->Rarity() == rarity) locked.push_back(loot);
    return RandomOf(locked);
}

LootInfo* LootCollectionSO::RandomOf(const std::vector<LootInfo*>& candidates) const {
    if (candidates.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: 3 candidates need an index from 0 to 2.
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

BULWARK_DATA_ASSET(LootCollectionSO)

}  // namespace bulwark
