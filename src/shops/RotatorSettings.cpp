/*
 * Binds the four turning values to their content names; ObjectRotator reads them through the
 * getters during a drag.
 */
#include "shops/RotatorSettings.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void RotatorSettings::Reflect(FieldSet& f) {
    f.Field("_sensivity", _sensivity);
    f.Field("_angularDrag", _angularDrag);
    f.Field("_forgetDistanceEase", _forgetDistanceEase);
    f.Field("_rotateAxis", _rotateAxis);
}

BULWARK_DATA_ASSET(RotatorSettings)

}  // namespace bulwark
