/*
 * Writes the weapon panel's hint for an item that can be upgraded; a locked one gets the missing
 * parts instead.
 */
#include "shops/PickedWeaponPresenter.h"

#include "economy/BigNumbersFormatter.h"
#include "economy/LootInfo.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/ui/Text.h"
#include "shops/LockedItemHint.h"

namespace bulwark {

void PickedWeaponPresenter::OnItemCanUpgraded() {
    // Has to come first: a locked item must not reach the base step or have its parts hint
    // overwritten below.
    if (ShowLockedItem(*_item, _upgradeButton, _upgradeHintField)) return;
    PickedItemPresenter::OnItemCanUpgraded();
    if (!_upgradeHintField) return;
    _upgradeHintField->SetText(BigNumbersFormatter::FormatValue(_item->UpgradeValue()) + " <color=#" + ColorHTML() +
                               ">(+" + ShortestReal(_item->IncreaseUpgradeValue()) + ")</color>");
}

BULWARK_COMPONENT(PickedWeaponPresenter)
BULWARK_OPERATIONS(PickedWeaponPresenter, ops.Inherit(typeid(PickedItemPresenter));)

}  // namespace bulwark
