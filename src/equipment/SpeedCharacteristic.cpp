/*
 * Shows the hero's speed as a percentage, driven by three sources: a change of boots, an upgrade
 * of the worn boots' item, and a change of the speed multiplier. The first two end in ShowSpeed,
 * which prints the boots' value alone, while OnSpeedModified prints that value times the
 * multiplier. Both take the base from BootsPercent, which reads _currentBoots.
 */
#include "equipment/SpeedCharacteristic.h"

#include "economy/LootInfo.h"
#include "enemies/MoveHandler.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsInfo.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "weapons/DamageMath.h"

namespace bulwark {

namespace {
constexpr std::string_view kPercent = "%";
}  // namespace

void SpeedCharacteristic::Awake() {
    CharacteristicPresenter::Awake();
    if (!playerController) {
        Log::Error("SpeedCharacteristic on " + GetGameObject().Path() + " found no hero");
        return;
    }
    _moveHandler = playerController->PlayerMove() ? playerController->PlayerMove()->MoveHandler() : nullptr;
    // OnSpeedModified uses _moveHandler unchecked, which holds because it is subscribed only when
    // the handler exists.
    if (_moveHandler) Subscribe(_moveHandler->SpeedModifyChanged, &SpeedCharacteristic::OnSpeedModified);
    _bootsChanger = playerController->BootsChanger();
    if (_bootsChanger) Subscribe(_bootsChanger->Changed, &SpeedCharacteristic::OnBootsChanged);
    // No boots have been recorded yet at this point, so the first print shows 100.
    ShowSpeed();
}

void SpeedCharacteristic::Follow(LootInfo* item) {
    // The old item is let go first, so its upgrades no longer print here and following the same
    // item twice does not add a second listener. Null just stops following.
    if (followedItem_) followedItem_->Upgraded.Remove(this, &SpeedCharacteristic::ShowSpeed);
    followedItem_ = item;
    if (followedItem_) followedItem_->Upgraded.Add(this, &SpeedCharacteristic::ShowSpeed);
}

void SpeedCharacteristic::OnBootsChanged(Boots* boots) {
    // Must be set before ShowSpeed, which reads it through BootsPercent.
    _currentBoots = boots;
    Follow(boots && boots->BootsInfo() ? boots->BootsInfo()->LootInfo() : nullptr);
    ShowSpeed();
}

int32_t SpeedCharacteristic::BootsPercent() const {
    if (!_currentBoots || !_currentBoots->BootsInfo()) return 100;
    return TruncateToInt(_currentBoots->BootsInfo()->FakeIncreaseSpeed());
}

void SpeedCharacteristic::ShowSpeed() {
    const int32_t value = BootsPercent();
    PrintCounter(value, TintFor(value), kPercent);
}

// The tint stays after the count: the effect's end (multiplier 1) brings the default back.
void SpeedCharacteristic::OnSpeedModified() {
    const float m = _moveHandler->SpeedModifier();
    // Exactly 1 means no effect; anything below is tinted as a loss, anything above as a gain.
    const Color tint = m == 1.0f ? defaultColor : (m < 1.0f ? substractColor : addColor);
    if (textField) textField->SetColor(tint);
    // With boots at 120 and a multiplier of 0.5, this prints 60.
    PrintCounter(TruncateToInt(m * static_cast<float>(BootsPercent())), kPercent);
}

BULWARK_COMPONENT(SpeedCharacteristic)
BULWARK_OPERATIONS(SpeedCharacteristic, ops.Add("ShowSpeed", &SpeedCharacteristic::ShowSpeed);)

}  // namespace bulwark
