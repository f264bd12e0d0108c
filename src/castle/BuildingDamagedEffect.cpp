#include "castle/BuildingDamagedEffect.h"

#include "platform/content/Reflection.h"
#include "platform/tween/TransformTweens.h"

namespace bulwark {

void BuildingDamagedEffect::Play() {
    Transform& t = GetTransform();
    TransformTweens::Complete(t);
    TransformTweens::PunchPosition(t, Vector3(_strength, _strength, _strength), _duration, 1, 1.0f);
}

void BuildingDamagedEffect::Reflect(FieldSet& f) {
    f.Field("_strength", _strength);
    f.Field("_duration", _duration, FieldRange::AtLeast(0));
}

BULWARK_COMPONENT(BuildingDamagedEffect)

}  // namespace bulwark
