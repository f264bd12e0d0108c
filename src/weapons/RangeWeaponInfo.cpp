/*
 * Lists the volley fields and the shooting layer for reflection, after the fields of the base
 * info.
 */
#include "weapons/RangeWeaponInfo.h"

#include "economy/LootInfo.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void RangeWeaponInfo::Reflect(FieldSet& f) {
    // The base class's helper lists the shared fields, so one added there appears here too.
    ReflectWeaponFields(f);
    f.Field("_doubleArrow", _doubleArrow);
    f.Field("_distanceBetweenArrows", _distanceBetweenArrows);
    f.Field("_doubleShoot", _doubleShoot);
    f.Field("_secondShootDelay", _secondShootDelay);
    f.Field("_triangleShoot", _triangleShoot);
    f.Field("_triangleDegrees", _triangleDegrees);
    f.Field("_attackLayer", _attackLayer);
}

BULWARK_DATA_ASSET(RangeWeaponInfo)

}  // namespace bulwark
