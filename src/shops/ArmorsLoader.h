#pragma once

#include <vector>

#include "shops/EquipmentLoader.h"

namespace bulwark {

class Armor;
class ArmorPresenter;
class ArmorCollection;
class FieldSet;
class LootInfo;

struct ArmorsLoaderTraits {
    using Item = Armor;
    using Collection = ArmorCollection;
    using Presenter = ArmorPresenter;
    static constexpr bool kByName = false;
    static constexpr const char* kLoader = "ArmorsLoader";
    static constexpr const char* kCollectionField = "_armorsCollection";
    static constexpr const char* kPrefabField = "_armorPresenterPrefab";
    static constexpr const char* kPresenterClass = "ArmorPresenter";
    static LootInfo* LootOf(const Armor* item);
    static const std::vector<Armor*>& Items(const ArmorCollection& collection);
    static void SetItem(ArmorPresenter& presenter, Armor* item);
};

// Builds the armor shop's grid: the unlocked items from the rarest to the most common, then
// the locked ones from the most common to the rarest. A touch on an entry asks for its item to
// be worn.
class ArmorsLoader : public EquipmentLoader<ArmorsLoaderTraits> {
public:
    Event<Armor*> ArmorChose;

    ArmorCollection* _armorsCollection = nullptr;  // the hero's own when not set
    const Template* _armorPresenterPrefab = nullptr;

    void Reflect(FieldSet& f);

    void ChooseArmor(Armor* item) { Choose(item); }

protected:
    ArmorCollection*& CollectionField() override { return _armorsCollection; }
    const Template* PresenterPrefab() const override { return _armorPresenterPrefab; }
    Event<Armor*>& Chose() override { return ArmorChose; }
};

}  // namespace bulwark
