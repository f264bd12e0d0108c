#pragma once

#include <string>

#include "platform/content/DataAsset.h"

namespace bulwark {

class FieldSet;

// How rare an item is: its name, its chance to drop (the higher, the commoner) and the picture
// behind items of this rarity. Items compare rarities by identity of the asset.
class Rarity : public DataAsset {
public:
    std::string _name;
    float _dropChance = 1;
    std::string _sprite;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    // The rarity's own name (DataAsset::Name is the asset's path).
    const std::string& Name() const { return _name; }
    float DropChance() const { return _dropChance; }
    const std::string& Sprite() const { return _sprite; }
};

}  // namespace bulwark
