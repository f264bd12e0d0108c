/*
 * Loads the rarity list and reports its empty slots.
 */
#include "economy/RarityCollection.h"

#include "economy/Rarity.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void RarityCollection::Reflect(FieldSet& f) { f.Field("_rarities", _rarities); }

void RarityCollection::CheckFields(std::vector<FieldProblem>& problems) const {
    // The scan goes on past a gap: nulls in the first and third slots give _rarities[0] and
    // _rarities[2].
    for (size_t i = 0; i < _rarities.size(); ++i)
        if (!_rarities[i]) problems.push_back({"_rarities[" + std::to_string(i) + "]", "expected a rarity, got null"});
}

BULWARK_DATA_ASSET(RarityCollection)

}  // namespace bulwark
