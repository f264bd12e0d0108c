/*
 * Links one armor item to its grid entry: Print passes the item's loot record to the ItemView, and
 * OnClick raises Clicked with the item for the loader to act on. The item must be set before
 * Print, which otherwise draws nothing.
 */
#include "shops/ArmorPresenter.h"

#include "equipment/Armor.h"
#include "equipment/ArmorInfo.h"
#include "equipment/ItemView.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/ui/Image.h"

namespace bulwark {

LootInfo* ArmorPresenter::Loot() const {
    const class ArmorInfo* info = _armor ? _armor->ArmorInfo() : nullptr;
    return info ? info->LootInfo() : nullptr;
}

void ArmorPresenter::Print() {
    if (_itemView && Loot()) _itemView->Print(Loot());
}

// An empty entry raises null, which EquipmentLoader::Choose ignores because it has no loot record.
void ArmorPresenter::OnClick() { Clicked.Raise(_armor); }

void ArmorPresenter::Pick() {
    if (_itemView) _itemView->Pick();
}

void ArmorPresenter::Unpick() {
    if (_itemView) _itemView->Unpick();
}

void ArmorPresenter::Reflect(FieldSet& f) {
    f.Field("_itemView", _itemView);
    f.Field("_blockedImage", _blockedImage);
}

BULWARK_COMPONENT(ArmorPresenter)
BULWARK_OPERATIONS(ArmorPresenter, ops.Add("OnClick", &ArmorPresenter::OnClick);)

}  // namespace bulwark
