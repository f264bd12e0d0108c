/*
 * Shows one weapon in the grid: the item record is reached through the weapon, the view draws it,
 * and a click announces the weapon to the listeners of Clicked.
 */
#include "shops/WeaponPresenter.h"

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/ui/Image.h"
#include "equipment/ItemView.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {

LootInfo* WeaponPresenter::LootInfo() const {
    // A missing weapon or weapon info gives null, which Print takes as nothing to draw.
    const class WeaponInfo* info = _weapon ? _weapon->WeaponInfo() : nullptr;
    return info ? info->LootInfo() : nullptr;
}

void WeaponPresenter::Print() {
    if (_itemView && LootInfo()) _itemView->Print(LootInfo());
}

void WeaponPresenter::OnClick() { Clicked.Raise(_weapon); }

void WeaponPresenter::Pick() {
    if (_itemView) _itemView->Pick();
}

void WeaponPresenter::Unpick() {
    if (_itemView) _itemView->Unpick();
}

void WeaponPresenter::Reflect(FieldSet& f) {
    // The weapon is not among these fields, so it has to be set by code.
    f.Field("_itemView", _itemView);
    f.Field("_blockedImage", _blockedImage);
}

BULWARK_COMPONENT(WeaponPresenter)
BULWARK_OPERATIONS(WeaponPresenter, ops.Add("OnClick", &WeaponPresenter::OnClick);)

}  // namespace bulwark
