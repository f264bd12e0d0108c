/*
 * Makes the marker component known to the platform, without any fields.
 */
#include "weapons/MeleeWeaponPivot.h"

#include "platform/content/Reflection.h"

namespace bulwark {

BULWARK_COMPONENT(MeleeWeaponPivot)

}  // namespace bulwark
