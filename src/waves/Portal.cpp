/*
 * Grows the portal's object from nothing and shrinks it back with scale tweens. Awake switches the
 * object off, Show switches it on before growing it, and Hide switches it off again only when its
 * tween completes.
 */
#include "waves/Portal.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace bulwark {

void Portal::Awake() { GetGameObject().SetActive(false); }

void Portal::Show() {
    GameObject& self = GetGameObject();
    self.SetActive(true);
    Transform& t = GetTransform();
    t.SetLocalScale(Vector3::Zero());
    // Without this a hide still running would go on shrinking the portal and switch it off at its
    // end.
    TransformTweens::Kill(t);
    TransformTweens::Scale(t, Vector3::One(), _appearDuration).SetEase(_showEase).SetLink(self);
}

void Portal::Hide() {
    GameObject* self = &GetGameObject();
    Transform& t = GetTransform();
    TransformTweens::Kill(t);
    // Disabling the object half way completes the shrink instead of leaving a partial scale.
    TransformTweens::Scale(t, Vector3::Zero(), _appearDuration)
        .SetEase(_hideEase)
        .SetLink(*self, LinkBehaviour::CompleteOnDisable)
        .OnComplete([self] { self->SetActive(false); });
}

Transform& Portal::SpawnPoint() const { return _spawnPoint ? _spawnPoint->GetTransform() : GetTransform(); }

void Portal::Reflect(FieldSet& f) {
    f.Field("_spawnPoint", _spawnPoint);
    f.Field("_appearDuration", _appearDuration, FieldRange::AtLeast(0));
    f.Field("_showEase", _showEase);
    f.Field("_hideEase", _hideEase);
}

BULWARK_COMPONENT(Portal)

}  // namespace bulwark
