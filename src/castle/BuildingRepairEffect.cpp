/*
 * Punches the transform's scale on a repair, completing any tween still running on it first, so
 * repeated repairs do not build on a half-finished swell.
 */
#include "castle/BuildingRepairEffect.h"

#include "platform/content/Reflection.h"
#include "platform/tween/TransformTweens.h"

namespace bulwark {

void BuildingRepairEffect::Play() {
    Transform& t = GetTransform();
    TransformTweens::Complete(t);
    TransformTweens::PunchScale(t, Vector3(strength, strength, strength), duration, 1, 1.0f);
}

void BuildingRepairEffect::Reflect(FieldSet& f) {
    f.Field("strength", strength);
    f.Field("duration", duration, FieldRange::AtLeast(0));
}

BULWARK_COMPONENT(BuildingRepairEffect)

}  // namespace bulwark
