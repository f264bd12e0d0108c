/*
 * Shows one item with its upgrade controls and passes presses of the upgrade button on as
 * UpgradeRequest. Init stores the item and prints it, and PrintItemInfo then picks one of two
 * virtual steps by whether upgrades remain. The panel does not upgrade the item itself.
 */
#include "equipment/PickedItemPresenter.h"

#include "castle/BuyAbillityView.h"
#include "economy/BigNumbersFormatter.h"
#include "economy/LootInfo.h"
#include "equipment/ItemView.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace bulwark {

void PickedItemPresenter::Reflect(FieldSet& f) {
    f.Field("_itemView", _itemView);
    f.Field("_upgradeButton", _upgradeButton);
    f.Field("_priceField", _priceField);
    f.Field("_upgradeHintField", _upgradeHintField);
    f.Field("_improveColor", _improveColor);
    f.Field("_buyAbillity", _buyAbillity);
}

void PickedItemPresenter::Init(LootInfo* item) {
    GetGameObject().SetActive(true);
    _item = item;
    // Set before printing, because an overridden step may already use ColorHTML for its hint.
    _colorHTML = _improveColor.ToHexRGB();
    PrintItemInfo();
}

void PickedItemPresenter::PrintItemInfo() {
    if (!_item) return;
    if (_itemView) _itemView->Print(_item);
    // At 5 of 5 upgrades the button is hidden; at 4 of 5 it is shown with the price. Both steps
    // rely on _item being non-null, as checked above.
    if (_item->UpgradeTimes() == _item->UpgradesAmount()) OnItemCompletelyUpgraded();
    else OnItemCanUpgraded();
}

void PickedItemPresenter::OnItemCompletelyUpgraded() {
    if (_upgradeButton) _upgradeButton->SetActive(false);
    if (_upgradeHintField) _upgradeHintField->SetText(BigNumbersFormatter::FormatValue(_item->UpgradeValue()));
}

void PickedItemPresenter::OnItemCanUpgraded() {
    if (_upgradeButton) _upgradeButton->SetActive(true);
    if (_priceField) _priceField->SetText(BigNumbersFormatter::FormatValue(_item->Price()));
    if (_buyAbillity) _buyAbillity->Show(*_item);
}

void PickedItemPresenter::CallUpgrade() {
    // Listeners can count on Item() being non-null when the request is raised.
    if (_item) UpgradeRequest.Raise();
}

BULWARK_COMPONENT(PickedItemPresenter)
BULWARK_OPERATIONS(PickedItemPresenter, ops.Add("CallUpgrade", &PickedItemPresenter::CallUpgrade);)

}  // namespace bulwark
