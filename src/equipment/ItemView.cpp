/*
 * Fills an item's widgets from its LootInfo and switches the picked mark on and off. Print copies
 * the values once and does not follow the item, so it has to be called again after an upgrade or
 * unlock. The picked mark is independent of Print: only Pick and Unpick change it.
 */
#include "equipment/ItemView.h"

#include <string>

#include "economy/LootInfo.h"
#include "economy/Rarity.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bulwark {

void ItemView::Reflect(FieldSet& f) {
    f.Field("_icon", _icon);
    f.Field("_nameField", _nameField);
    f.Field("_upgradesProgressField", _upgradesProgressField);
    f.Field("_collectProgressField", _collectProgressField);
    f.Field("_background", _background);
    f.Field("_blockedImage", _blockedImage);
    f.Field("_pickedImage", _pickedImage);
}

void ItemView::CheckFields(std::vector<FieldProblem>& problems) const {
    // Only the icon is reported, as the other fields are optional.
    if (!_icon) problems.push_back({"_icon", "expected the image that shows the item's icon, got null"});
}

void ItemView::Print(const LootInfo* loot) {
    // A null item leaves the previous item's contents on screen.
    if (!loot) return;
    const bool unlocked = loot->IsUnlocked();
    if (_icon) _icon->sprite = loot->Icon();
    if (_nameField) _nameField->SetText(loot->Name());
    // Exactly one of the two progress texts is filled and the other is emptied, so a reused view
    // keeps no old text. An unlocked item at 2 of 5 upgrades reads "Lv. 2/5"; a locked one with 3
    // of 10 parts reads "3/10".
    if (_upgradesProgressField)
        _upgradesProgressField->SetText(unlocked ? "Lv. " + std::to_string(loot->UpgradeTimes()) + "/" +
                                                       std::to_string(loot->UpgradesAmount())
                                                 : std::string());
    if (_collectProgressField)
        _collectProgressField->SetText(unlocked ? std::string()
                                                : std::to_string(loot->PickedParts()) + "/" +
                                                      std::to_string(loot->PartsPickToUnlock()));
    // An item without a rarity keeps the background already shown.
    if (_background && loot->Rarity()) _background->sprite = loot->Rarity()->Sprite();
    if (_blockedImage) _blockedImage->SetEnabled(!unlocked);
}

void ItemView::Pick() {
    if (_pickedImage) _pickedImage->GetGameObject().SetActive(true);
}

void ItemView::Unpick() {
    if (_pickedImage) _pickedImage->GetGameObject().SetActive(false);
}

BULWARK_COMPONENT(ItemView)
BULWARK_OPERATIONS(ItemView, ops.Add("Pick", &ItemView::Pick); ops.Add("Unpick", &ItemView::Unpick);)

}  // namespace bulwark
