#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

namespace bulwark {

class Armor;
class ArmorChanger;
class ArmorCollection;
class FieldSet;

// Puts the stored armor back on before the first frame and stores the position of every armor
// put on afterwards. Nothing is stored until the player first chooses an armor.
class ArmorSaver : public Component {
public:
    static constexpr std::string_view LAST_PICKED_ARMOR_KEY = "last_picked_armor";

    ArmorChanger* _armorChanger = nullptr;
    ArmorCollection* _armorsCollection = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Start() override;

    // -1 (no armor) when nothing is stored; reading never writes.
    int32_t LastPickedArmorIndex() const;
    void SetLastPickedArmorIndex(int32_t index);
    // The armor at the stored position; null when none is stored or the position is not in
    // the collection.
    Armor* LastPickedArmor() const;

private:
    void LoadArmor();
    void SaveWeapon(Armor* weapon);
};

}  // namespace bulwark
