/*
 * Lets one button serve two purchases, choosing between them by the castle's current damage.
 * ShowInfo sets the button's visibility, icon, price and buy view together, and runs on enabling
 * and after the Upgraded and Repaired events. OnClicked makes the same choice again for the click
 * and passes it to the repair controller or the upgrader, whose event then brings the display up
 * to date.
 */
#include "castle/UpgradeRepairCastleButtonPresenter.h"

#include "castle/BuildingUpgrader.h"
#include "castle/BuyAbillityView.h"
#include "castle/CastleRepairController.h"
#include "economy/BigNumbersFormatter.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bulwark {

void UpgradeRepairCastleButtonPresenter::Reflect(FieldSet& f) {
    f.Field("_buildingUpgrader", _buildingUpgrader);
    f.Field("_castleRepairController", _castleRepairController);
    f.Field("_buyAbillityView", _buyAbillityView);
    f.Field("_button", _button);
    f.Field("_priceField", _priceField);
    f.Field("_icon", _icon);
    f.Field("_repairIcon", _repairIcon);
    f.Field("_upgradeIcon", _upgradeIcon);
}

void UpgradeRepairCastleButtonPresenter::Awake() {
    // Both are needed to choose an offer, so with either one missing nothing is subscribed, and
    // ShowInfo and OnClicked do nothing.
    if (!_buildingUpgrader || !_castleRepairController) {
        Log::Error("UpgradeRepairCastleButtonPresenter on '" + GetGameObject().Path() +
                   "' needs the castle's upgrader and repair controller");
        return;
    }
    _buildingUpgrader->Upgraded.Add(this, &UpgradeRepairCastleButtonPresenter::ShowInfo);
    _castleRepairController->Repaired.Add(this, &UpgradeRepairCastleButtonPresenter::ShowInfo);
}

void UpgradeRepairCastleButtonPresenter::OnEnable() { ShowInfo(); }

void UpgradeRepairCastleButtonPresenter::ShowInfo() {
    if (!_buildingUpgrader || !_castleRepairController) return;
    // Damage is tested before the upgrade level, so a fully upgraded castle still offers its
    // repair and the button hides only when neither purchase is left.
    if (_castleRepairController->IsDamaged()) {
        if (_button) _button->SetActive(true);
        PrintInfo(_repairIcon, _castleRepairController->Price());
        if (_buyAbillityView) _buyAbillityView->Show(*_castleRepairController);
    } else if (_buildingUpgrader->IsCompletelyUpgraded()) {
        // The icon, price and buy view keep their last contents, since the next branch that shows
        // the button sets them again.
        if (_button) _button->SetActive(false);
    } else {
        if (_button) _button->SetActive(true);
        PrintInfo(_upgradeIcon, _buildingUpgrader->Price());
        if (_buyAbillityView) _buyAbillityView->Show(*_buildingUpgrader);
    }
}

void UpgradeRepairCastleButtonPresenter::PrintInfo(const std::string& icon, int32_t price) {
    if (_icon) _icon->sprite = icon;
    if (_priceField) _priceField->SetText(BigNumbersFormatter::FormatValue(price));
}

// Damage is read at the moment of the click, not remembered from the last ShowInfo.
void UpgradeRepairCastleButtonPresenter::OnClicked() {
    if (!_buildingUpgrader || !_castleRepairController) return;
    if (_castleRepairController->IsDamaged()) _castleRepairController->Repair();
    else _buildingUpgrader->Upgrade();
}

// Unlike OnClicked, this goes to the upgrader without looking at the damage.
void UpgradeRepairCastleButtonPresenter::UpgradeCall() {
    if (_buildingUpgrader) _buildingUpgrader->Upgrade();
}

void UpgradeRepairCastleButtonPresenter::RepairCall() {
    if (_castleRepairController) _castleRepairController->Repair();
}

BULWARK_COMPONENT(UpgradeRepairCastleButtonPresenter)
BULWARK_OPERATIONS(UpgradeRepairCastleButtonPresenter, ops.Add("OnClicked", &UpgradeRepairCastleButtonPresenter::OnClicked);
                   ops.Add("ShowInfo", &UpgradeRepairCastleButtonPresenter::ShowInfo);
                   ops.Add("UpgradeCall", &UpgradeRepairCastleButtonPresenter::UpgradeCall);
                   ops.Add("RepairCall", &UpgradeRepairCastleButtonPresenter::RepairCall);)

}  // namespace bulwark
