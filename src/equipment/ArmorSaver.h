#pragma once

#include <string_view>
#include <vector>

#include "equipment/EquipmentSaver.h"

namespace bulwark {

class Armor;
class ArmorChanger;
class ArmorCollection;
class FieldSet;

struct ArmorSaverTraits {
    using Item = Armor;
    using Changer = ArmorChanger;
    using Collection = ArmorCollection;
    static constexpr std::string_view kKey = "last_picked_armor";
    static constexpr const char* kSaver = "ArmorSaver";
    static constexpr const char* kChangerField = "_armorChanger";
    static constexpr const char* kChangerClass = "ArmorChanger";
    static constexpr const char* kCollectionField = "_armorsCollection";
    static constexpr const char* kCollectionClass = "ArmorCollection";
    static constexpr const char* kNeeds = "needs an _armorChanger and an _armorsCollection";
    static constexpr const char* kNoun = "armor";
    static constexpr const char* kPlural = "armors";
    static constexpr const char* kIs = "is";
    static const std::vector<Armor*>& Items(const ArmorCollection& collection);
};

// Puts the stored armor back on before the first frame and stores the position of every armor
// put on afterwards. Nothing is stored until the player first chooses an armor.
class ArmorSaver : public EquipmentSaver<ArmorSaverTraits> {
public:
    static constexpr std::string_view LAST_PICKED_ARMOR_KEY = ArmorSaverTraits::kKey;

    ArmorChanger* _armorChanger = nullptr;
    ArmorCollection* _armorsCollection = nullptr;

    void Reflect(FieldSet& f);

    // -1 (no armor) when nothing is stored; reading never writes.
    int32_t LastPickedArmorIndex() const { return LastPickedIndex(); }
    void SetLastPickedArmorIndex(int32_t index) { SetLastPickedIndex(index); }
    // The armor at the stored position; null when none is stored or the position is not in
    // the collection.
    Armor* LastPickedArmor() const { return LastPicked(); }

protected:
    ArmorChanger* ItemChanger() const override { return _armorChanger; }
    ArmorCollection* ItemCollection() const override { return _armorsCollection; }
};

}  // namespace bulwark
