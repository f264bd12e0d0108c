/*
 * Punches the transform's scale on an upgrade, completing any tween still running on it first, so
 * quick upgrades in a row do not add up.
 */
#include "castle/BuildingUpgradeEffect.h"

#include "platform/content/Reflection.h"
#include "platform/tween/TransformTweens.h"

namespace bulwark {

void BuildingUpgradeEffect::Play() {
    Transform& t = GetTransform();
    TransformTweens::Complete(t);
    TransformTweens::PunchScale(t, Vector3(strength, strength, strength), duration, 1, 1.0f);
}

void BuildingUpgradeEffect::Reflect(FieldSet& f) {
    f.Field("strength", strength);
    f.Field("duration", duration);
}

BULWARK_COMPONENT(BuildingUpgradeEffect)

}  // namespace bulwark
