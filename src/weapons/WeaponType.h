#pragma once

#include <cstdint>

namespace bulwark {

// Melee types swing on the melee layer within the melee range; ranged ones shoot on their
// weapon's layer within the shooting range.
enum class WeaponType : int32_t { MeleeLight = 0, MeleeHeavy = 1, RangeLight = 2, RangeHeavy = 3 };

}  // namespace bulwark
