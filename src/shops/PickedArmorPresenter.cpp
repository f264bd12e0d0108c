/*
 * Writes the armor panel's hint for an item that can be upgraded, leaving a locked one to
 * ShowLockedItem.
 */
#include "shops/PickedArmorPresenter.h"

#include "economy/BigNumbersFormatter.h"
#include "economy/LootInfo.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/ui/Text.h"
#include "shops/LockedItemHint.h"

namespace bulwark {

void PickedArmorPresenter::OnItemCanUpgraded() {
    if (ShowLockedItem(*_item, _upgradeButton, _upgradeHintField)) return;
    PickedItemPresenter::OnItemCanUpgraded();
    if (!_upgradeHintField) return;
    // Set after the base step, so this text is the one that stays; an increase of 2.5 ends it with
    // (+2.5).
    _upgradeHintField->SetText(BigNumbersFormatter::FormatValue(_item->UpgradeValue()) + " <color=#" + ColorHTML() +
                               ">(+" + ShortestReal(_item->IncreaseUpgradeValue()) + ")</color>");
}

BULWARK_COMPONENT(PickedArmorPresenter)
BULWARK_OPERATIONS(PickedArmorPresenter, ops.Inherit(typeid(PickedItemPresenter));)

}  // namespace bulwark
