#include "hud/HealthPresenter.h"

#include "combat/DamageReciever.h"
#include "hud/HealthView.h"
#include "platform/camera/Camera.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

void HealthPresenter::Awake() {
    if (!_damageReciever) _damageReciever = GetComponent<DamageReciever>();
    if (!_healthBarAnchor) _healthBarAnchor = &GetGameObject();
    _camera = Camera::Main();
    if (_healthView) _healthRect = _healthView->GetComponent<RectTransform>();
}

void HealthPresenter::OnEnable() {
    BULWARK_GUARD(_damageReciever && _healthView, "has no DamageReciever or no health view");
    SubscribeWhileEnabled(_damageReciever->Damaged, &HealthPresenter::OnDamaged);
    SubscribeWhileEnabled(_damageReciever->Died, &HealthPresenter::OnDied);
    SubscribeWhileEnabled(_damageReciever->HealthChaged, &HealthPresenter::OnHealthChanged);
}

void HealthPresenter::PrintHealth(std::function<void()> done) {
    if (_healthView && _damageReciever) _healthView->Print(*_damageReciever, std::move(done));
}

void HealthPresenter::OnDamaged(const DamageInfo&) { PrintHealth(nullptr); }

void HealthPresenter::OnDied(Attacker* const&) {
    HealthView* view = _healthView;
    PrintHealth([view] { view->Hide(0, nullptr); });
}

void HealthPresenter::OnHealthChanged() {
    const int32_t health = _damageReciever->Health();
    const int32_t maxHealth = _damageReciever->MaxHealth();
    PrintHealth(nullptr);
    // Back at full health (repair, upgrade, respawn): the bar shrinks away at once.
    if (health == maxHealth) _healthView->Hide(0, nullptr);
}

void HealthPresenter::LateUpdate() {
    if (!_camera) _camera = Camera::Main();  // a camera made after the presenter woke
    // Without a screen canvas the bar stands in the world where it was put (a building's).
    if (!_camera || !_healthRect || !_canvas || !_healthBarAnchor) return;
    // Behind the camera the depth goes negative; the bar is still placed, never hidden.
    const Vector3 p = _camera->WorldToViewportPoint(_healthBarAnchor->GetTransform().Position());
    const Rect canvas = _canvas->GetRect();
    _targetPos = {p.x * canvas.width + _offset.x, p.y * canvas.height + _offset.y, p.z + _offset.z};
    _healthRect->anchoredPosition3D = _targetPos;
}

void HealthPresenter::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!_healthView) problems.push_back({"_healthView", "expected a health bar, got null"});
}

void HealthPresenter::Reflect(FieldSet& f) {
    f.Field("_damageReciever", _damageReciever);
    f.Field("_healthBarAnchor", _healthBarAnchor);
    f.Field("_healthView", _healthView);
    f.Field("_canvas", _canvas);
    f.Field("_offset", _offset);
}

BULWARK_COMPONENT(HealthPresenter)

}  // namespace bulwark
