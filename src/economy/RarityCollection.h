#pragma once

#include <vector>

#include "platform/content/DataAsset.h"

namespace bulwark {

class FieldSet;
class Rarity;

// The rarities in the order the drop roll walks them; the first is the fallback.
class RarityCollection : public DataAsset {
public:
    std::vector<Rarity*> _rarities;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    const std::vector<Rarity*>& Rarities() const { return _rarities; }
};

}  // namespace bulwark
