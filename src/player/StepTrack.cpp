/*
 * Shows an object at full size, shrinks it to nothing after a delay, then reports through
 * OnDisabled and deactivates it.
 */
#include "player/StepTrack.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace bulwark {

namespace {
constexpr float kShrinkSeconds = 0.5f;
}  // namespace

void StepTrack::Reflect(FieldSet& f) { f.Field("_disableDelay", _disableDelay); }

void StepTrack::Show() {
    Transform& t = GetTransform();
    // A track shown again while shrinking drops its old tween, which would otherwise go on scaling
    // it down.
    TransformTweens::Kill(t);
    _isEnabled = true;
    t.SetLocalScale(Vector3::One());
    TransformTweens::Scale(t, Vector3::Zero(), kShrinkSeconds)
        .SetDelay(_disableDelay)
        .SetLink(GetGameObject(), LinkBehaviour::CompleteOnDisable)
        .OnComplete([this] { Finish(); });
}

void StepTrack::Finish() {
    _isEnabled = false;
    // Listeners are told while the object is still active.
    OnDisabled.Invoke(this);
    GetGameObject().SetActive(false);
}

BULWARK_COMPONENT(StepTrack)

}  // namespace bulwark
