/*
 * Prints its holder's health on a bar that is either set in the content or made from a template.
 * While enabled it listens for hits and deaths, and both handlers get their bar through View, so a
 * template's bar is not needed until the first of them. It does not place the bar: a made one gets
 * this object as its parent.
 */
#include "hud/HealthPresenterWorldSpace.h"

#include "combat/DamageReciever.h"
#include "hud/HealthView.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/MakeFromTemplate.h"

namespace bulwark {

void HealthPresenterWorldSpace::Awake() {
    if (!_damageReciever) _damageReciever = GetComponent<DamageReciever>();
}

void HealthPresenterWorldSpace::OnEnable() {
    // Either a ready bar or a template is enough; the holder is required, as the handlers use it
    // unchecked.
    BULWARK_GUARD(_damageReciever && (_healthView || _healthViewTemplate), "has no DamageReciever or no health view");
    SubscribeWhileEnabled(_damageReciever->Damaged, &HealthPresenterWorldSpace::OnDamaged);
    SubscribeWhileEnabled(_damageReciever->Died, &HealthPresenterWorldSpace::OnDied);
}

HealthView* HealthPresenterWorldSpace::View() {
    return MakeOnFirstNeed(*this, _healthView, _healthViewTemplate, viewMade_, &GetGameObject(),
                           "has a health view template without a HealthView");
}

void HealthPresenterWorldSpace::PrintHealth() {
    // With no bar to be had, the hit is simply not printed.
    if (HealthView* view = View()) view->Print(*_damageReciever, nullptr);
}

void HealthPresenterWorldSpace::OnDamaged(const DamageInfo&) { PrintHealth(); }

void HealthPresenterWorldSpace::OnDied(Attacker* const&) {
    HealthView* view = View();
    // Hide is passed as Print's completion callback, not called here, so the bar gets to print the
    // final health first. The callback holds the view itself and does not go through the
    // presenter.
    if (view) view->Print(*_damageReciever, [view] { view->Hide(0, nullptr); });
}

void HealthPresenterWorldSpace::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!_healthView && !_healthViewTemplate)
        problems.push_back({"_healthView", "expected a health bar or a _healthViewTemplate, got null"});
}

void HealthPresenterWorldSpace::Reflect(FieldSet& f) {
    f.Field("_damageReciever", _damageReciever);
    f.Field("_healthView", _healthView);
    f.Field("_healthViewTemplate", _healthViewTemplate);
}

BULWARK_COMPONENT(HealthPresenterWorldSpace)

}  // namespace bulwark
