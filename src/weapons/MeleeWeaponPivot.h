#pragma once

#include "platform/core/Component.h"

namespace bulwark {

// A marker placed in the scenes where a blade is held; it has no behaviour.
class MeleeWeaponPivot : public Component {};

}  // namespace bulwark
