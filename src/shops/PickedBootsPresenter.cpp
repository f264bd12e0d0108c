/*
 * Writes the boots panel's hint as percentages, with the next gain while levels remain and without
 * it at the last one.
 */
#include "shops/PickedBootsPresenter.h"

#include "economy/BigNumbersFormatter.h"
#include "economy/LootInfo.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shops/LockedItemHint.h"

namespace bulwark {

void PickedBootsPresenter::OnItemCanUpgraded() {
    if (ShowLockedItem(*_item, _upgradeButton, _upgradeHintField)) return;
    PickedItemPresenter::OnItemCanUpgraded();
    if (!_upgradeHintField) return;
    // A value of 115 and an increase of 2.5 read as 115% followed by a coloured (+2.5%).
    _upgradeHintField->SetText(ShortestReal(_item->FakeUpgradeValue()) + "% <color=#" + ColorHTML() + ">(+" +
                               ShortestReal(_item->FakeIncreaseUpgradeValue()) + "%)</color>");
}

// The base version is not called: the button is hidden and the hint replaced here, with no gain
// shown because no level is left.
void PickedBootsPresenter::OnItemCompletelyUpgraded() {
    if (_upgradeButton) _upgradeButton->SetActive(false);
    if (_upgradeHintField) _upgradeHintField->SetText(BigNumbersFormatter::FormatValue(_item->FakeUpgradeValue()) + "%");
}

BULWARK_COMPONENT(PickedBootsPresenter)
BULWARK_OPERATIONS(PickedBootsPresenter, ops.Inherit(typeid(PickedItemPresenter));)

}  // namespace bulwark
