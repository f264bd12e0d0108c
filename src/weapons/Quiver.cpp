/*
 * Keeps the quiver's renderer in step with the bow's object through an endless coroutine, which
 * hides the mesh once the bow is inactive and shows it when the bow is active again.
 */
#include "weapons/Quiver.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routines/Waits.h"
#include "weapons/ShootWeapon.h"

namespace bulwark {

void Quiver::Awake() { _renderer = GetComponent<MeshRenderer>(); }

void Quiver::OnEnable() {
    // FollowBow uses both pointers unchecked, so it needs both to start.
    if (_bow && _renderer) StartCoroutine(FollowBow());
}

Routine Quiver::FollowBow() {
    while (true) {
        co_await WaitUntil{[this] { return !_bow->GetGameObject().ActiveInHierarchy(); }};
        _renderer->SetEnabled(false);
        co_await WaitUntil{[this] { return _bow->GetGameObject().ActiveInHierarchy(); }};
        _renderer->SetEnabled(true);
    }
}

void Quiver::Reflect(FieldSet& f) { f.Field("_bow", _bow); }

BULWARK_COMPONENT(Quiver)

}  // namespace bulwark
