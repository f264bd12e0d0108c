/*
 * Loads a rarity's fields and reports a drop chance outside 0 to 1.
 */
#include "economy/Rarity.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void Rarity::Reflect(FieldSet& f) {
    f.Field("_name", _name);
    f.Field("_dropChance", _dropChance);
    f.Field("_sprite", _sprite);
}

void Rarity::CheckFields(std::vector<FieldProblem>& problems) const {
    // The range test is negated so that NaN, which fails both comparisons, is reported too.
    if (!(_dropChance >= 0 && _dropChance <= 1)) problems.push_back({"_dropChance", "expected a chance from 0 to 1"});
}

BULWARK_DATA_ASSET(Rarity)

}  // namespace bulwark
