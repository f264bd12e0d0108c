/*
 * Finds heals by comparing the holder's health with the value last seen. Damage, health changes
 * and the end of each frame all refresh that value, so a printed number covers only the rise since
 * the latest of them.
 */
#include "hud/HealPresenter.h"

#include <string>

#include "combat/DamageReciever.h"
#include "hud/UIFloatTextPresenter.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace bulwark {

void HealPresenter::Awake() {
    if (!_damageReciever) _damageReciever = GetComponent<DamageReciever>();
    BULWARK_GUARD(_damageReciever, "has no DamageReciever");
    _lastHealth = _damageReciever->Health();
    Subscribe(_damageReciever->Damaged, &HealPresenter::OnDamaged);
    Subscribe(_damageReciever->HealthChaged, &HealPresenter::OnHealthChanged);
}

void HealPresenter::LateUpdate() {
    if (_damageReciever) _lastHealth = _damageReciever->Health();
    _started = true;
}

// Lowers the baseline at once: 100 hit down to 60, then healed to 80 in the same frame, prints
// "+20".
void HealPresenter::OnDamaged(const DamageInfo&) { _lastHealth = _damageReciever->Health(); }

void HealPresenter::OnHealthChanged() {
    const int32_t before = _lastHealth;
    const int32_t now = _damageReciever->Health();
    // Stored before the checks below, so a change that prints nothing still moves the baseline.
    _lastHealth = now;
    if (!_started || before <= 0 || now <= before || !_floatTextPresenter) return;
    _floatTextPresenter->Print("+" + std::to_string(now - before), _healColor, _sizeScale);
}

void HealPresenter::Reflect(FieldSet& f) {
    f.Field("_damageReciever", _damageReciever);
    f.Field("_floatTextPresenter", _floatTextPresenter);
    f.Field("_healColor", _healColor);
    f.Field("_sizeScale", _sizeScale, FieldRange::AtLeast(0));
}

BULWARK_COMPONENT(HealPresenter)

}  // namespace bulwark
