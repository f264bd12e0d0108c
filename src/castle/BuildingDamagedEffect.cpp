/*
 * Shakes the building's transform on a hit, replaying the kept tween where it can instead of
 * building a new one.
 */
#include "castle/BuildingDamagedEffect.h"

#include "platform/content/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace bulwark {

void BuildingDamagedEffect::Play() {
    Transform& t = GetTransform();
    TransformTweens::Complete(t);
    // Both settings must equal those the kept tween was built with; otherwise, or when Restart
    // returns false, a new punch is made.
    if (shakeStrength_ == _strength && shakeDuration_ == _duration && Tweens::Restart(shake_)) return;
    shake_ = TransformTweens::PunchPosition(t, Vector3(_strength, _strength, _strength), _duration, 1, 1.0f);
    shakeStrength_ = _strength;
    shakeDuration_ = _duration;
}

void BuildingDamagedEffect::Reflect(FieldSet& f) {
    f.Field("_strength", _strength);
    f.Field("_duration", _duration, FieldRange::AtLeast(0));
}

BULWARK_COMPONENT(BuildingDamagedEffect)

}  // namespace bulwark
