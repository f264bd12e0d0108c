/*
 * Links one pair of boots to its grid entry: Print draws the loot record through the ItemView, and
 * OnClick sends the item out through Clicked. Print does nothing until both the view and a record
 * exist.
 */
#include "shops/BootsPresenter.h"

#include "equipment/Boots.h"
#include "equipment/BootsInfo.h"
#include "equipment/ItemView.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/ui/Image.h"

namespace bulwark {

LootInfo* BootsPresenter::Loot() const {
    const class BootsInfo* info = _boots ? _boots->BootsInfo() : nullptr;
    return info ? info->LootInfo() : nullptr;
}

void BootsPresenter::Print() {
    if (_itemView && Loot()) _itemView->Print(Loot());
}

// Locked boots raise the event too; EquipmentLoader::Choose decides whether they may be worn.
void BootsPresenter::OnClick() { Clicked.Raise(_boots); }

void BootsPresenter::Pick() {
    if (_itemView) _itemView->Pick();
}

void BootsPresenter::Unpick() {
    if (_itemView) _itemView->Unpick();
}

void BootsPresenter::Reflect(FieldSet& f) {
    f.Field("_itemView", _itemView);
    f.Field("_blockedImage", _blockedImage);
}

BULWARK_COMPONENT(BootsPresenter)
BULWARK_OPERATIONS(BootsPresenter, ops.Add("OnClick", &BootsPresenter::OnClick);)

}  // namespace bulwark
