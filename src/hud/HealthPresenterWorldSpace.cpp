#include "hud/HealthPresenterWorldSpace.h"

#include "combat/DamageReciever.h"
#include "hud/HealthView.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace bulwark {

void HealthPresenterWorldSpace::Awake() {
    if (!_damageReciever) _damageReciever = GetComponent<DamageReciever>();
}

void HealthPresenterWorldSpace::OnEnable() {
    BULWARK_GUARD(_damageReciever && _healthView, "has no DamageReciever or no health view");
    SubscribeWhileEnabled(_damageReciever->Damaged, &HealthPresenterWorldSpace::OnDamaged);
    SubscribeWhileEnabled(_damageReciever->Died, &HealthPresenterWorldSpace::OnDied);
}

void HealthPresenterWorldSpace::PrintHealth() { _healthView->Print(*_damageReciever, nullptr); }

void HealthPresenterWorldSpace::OnDamaged(const DamageInfo&) { PrintHealth(); }

void HealthPresenterWorldSpace::OnDied(Attacker* const&) {
    HealthView* view = _healthView;
    _healthView->Print(*_damageReciever, [view] { view->Hide(0, nullptr); });
}

void HealthPresenterWorldSpace::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!_healthView) problems.push_back({"_healthView", "expected a health bar, got null"});
}

void HealthPresenterWorldSpace::Reflect(FieldSet& f) {
    f.Field("_damageReciever", _damageReciever);
    f.Field("_healthView", _healthView);
}

BULWARK_COMPONENT(HealthPresenterWorldSpace)

}  // namespace bulwark
