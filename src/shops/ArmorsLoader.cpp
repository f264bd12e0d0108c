/*
 * Supplies the armor side of the shared grid loader: where items come from, how to find their loot
 * records and how to put one into an entry. A missing item or info gives a null record.
 */
#include "shops/ArmorsLoader.h"

#include "equipment/Armor.h"
#include "equipment/ArmorCollection.h"
#include "equipment/ArmorInfo.h"
#include "platform/content/Reflection.h"
#include "shops/ArmorPresenter.h"
#include "shops/EquipmentLoaderImpl.h"

namespace bulwark {

LootInfo* ArmorsLoaderTraits::LootOf(const Armor* item) {
    const ArmorInfo* info = item ? item->ArmorInfo() : nullptr;
    return info ? info->LootInfo() : nullptr;
}

const std::vector<Armor*>& ArmorsLoaderTraits::Items(const ArmorCollection& collection) { return collection.Armors(); }

void ArmorsLoaderTraits::SetItem(ArmorPresenter& presenter, Armor* item) { presenter._armor = item; }

template class EquipmentLoader<ArmorsLoaderTraits>;

void ArmorsLoader::Reflect(FieldSet& f) {
    // `_grid` belongs to EquipmentLoader, which has no Reflect, so it is listed here.
    f.Field("_armorsCollection", _armorsCollection);
    f.Field("_armorPresenterPrefab", _armorPresenterPrefab);
    f.Field("_grid", _grid);
}

BULWARK_COMPONENT(ArmorsLoader)

}  // namespace bulwark
