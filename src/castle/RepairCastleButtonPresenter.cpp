/*
 * Keeps a repair button and its price in step with the castle's damage. ShowPrice runs on each
 * enabling and after each repair, while RepairCall passes the click to the controller, whose
 * Repaired event leads back to ShowPrice.
 */
#include "castle/RepairCastleButtonPresenter.h"

#include <string>

#include "castle/CastleRepairController.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Text.h"

namespace bulwark {

void RepairCastleButtonPresenter::Reflect(FieldSet& f) {
    f.Field("_castleRepairController", _castleRepairController);
    f.Field("_button", _button);
    f.Field("_priceField", _priceField);
}

void RepairCastleButtonPresenter::Awake() {
    if (!_castleRepairController) {
        Log::Error("RepairCastleButtonPresenter on '" + GetGameObject().Path() + "' has no repair controller");
        return;
    }
    _castleRepairController->Repaired.Add(this, &RepairCastleButtonPresenter::ShowPrice);
}

// Awake only subscribes, so this call makes the first display and catches up on damage taken while
// the object was disabled.
void RepairCastleButtonPresenter::OnEnable() { ShowPrice(); }

void RepairCastleButtonPresenter::ShowPrice() {
    if (!_castleRepairController) return;
    Log::Info("AvarageDamage is " + FormatFloat(_castleRepairController->AvarageDamage()));
    if (_button) _button->SetActive(_castleRepairController->IsDamaged());
    // The price is written even when the button is hidden; for an undamaged castle it is the base
    // price of 10.
    if (_priceField) _priceField->SetText(std::to_string(_castleRepairController->Price()));
}

void RepairCastleButtonPresenter::RepairCall() {
    if (_castleRepairController) _castleRepairController->Repair();
}

BULWARK_COMPONENT(RepairCastleButtonPresenter)
BULWARK_OPERATIONS(RepairCastleButtonPresenter, ops.Add("ShowPrice", &RepairCastleButtonPresenter::ShowPrice);
                   ops.Add("RepairCall", &RepairCastleButtonPresenter::RepairCall);)

}  // namespace bulwark
