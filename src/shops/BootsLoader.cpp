/*
 * Supplies the boots side of the shared grid loader: the item list, the loot record behind an item
 * and the way an entry receives it. Unlike armor, boots set kByName, so grid ties follow item
 * names.
 */
#include "shops/BootsLoader.h"

#include "equipment/Boots.h"
#include "equipment/BootsCollection.h"
#include "equipment/BootsInfo.h"
#include "platform/content/Reflection.h"
#include "shops/BootsPresenter.h"
#include "shops/EquipmentLoaderImpl.h"

namespace bulwark {

LootInfo* BootsLoaderTraits::LootOf(const Boots* item) {
    const BootsInfo* info = item ? item->BootsInfo() : nullptr;
    return info ? info->LootInfo() : nullptr;
}

const std::vector<Boots*>& BootsLoaderTraits::Items(const BootsCollection& collection) { return collection.Bootses(); }

void BootsLoaderTraits::SetItem(BootsPresenter& presenter, Boots* item) { presenter._boots = item; }

template class EquipmentLoader<BootsLoaderTraits>;

// The inherited `_grid` must be listed here because EquipmentLoader does not reflect it.
void BootsLoader::Reflect(FieldSet& f) {
    f.Field("_bootsCollection", _bootsCollection);
    f.Field("_bootsPresenterPrefab", _bootsPresenterPrefab);
    f.Field("_grid", _grid);
}

BULWARK_COMPONENT(BootsLoader)

}  // namespace bulwark
