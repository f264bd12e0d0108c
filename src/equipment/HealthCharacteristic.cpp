/*
 * Shows the hero's current health and prints it again whenever the damage receiver reports a
 * change or a hit. The events serve only as signals: ShowHealth reads the value afresh each time.
 */
#include "equipment/HealthCharacteristic.h"

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerController.h"

namespace bulwark {

void HealthCharacteristic::Awake() {
    CharacteristicPresenter::Awake();
    _damageReciever = playerController ? playerController->DamageReciever() : nullptr;
    if (!_damageReciever) {
        Log::Error("HealthCharacteristic on " + GetGameObject().Path() + " found no hero with a DamageReciever");
        return;
    }
    Subscribe(_damageReciever->HealthChaged, &HealthCharacteristic::ShowHealth);
    // The lambda drops the hit's details, since ShowHealth takes no arguments.
    Subscribe(_damageReciever->Damaged, [this](const DamageInfo&) { ShowHealth(); });
    ShowHealth();
}

void HealthCharacteristic::Start() {
    // Prints again to catch health set after Awake without an event; the check covers an Awake
    // that found no receiver.
    if (_damageReciever) ShowHealth();
}

void HealthCharacteristic::ShowHealth() {
    const int32_t value = _damageReciever->Health();
    PrintCounter(value, TintFor(value));
}

BULWARK_COMPONENT(HealthCharacteristic)

}  // namespace bulwark
