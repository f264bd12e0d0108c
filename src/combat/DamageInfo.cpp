/*
 * Formats a hit as one line of text, with "null" standing in for a missing attacker's name.
 */
#include "combat/DamageInfo.h"

#include "combat/Attacker.h"
#include "platform/core/NumberFormat.h"

namespace bulwark {

std::string DamageInfo::ToString() const {
    std::string name = _attacker ? _attacker->Name() : std::string("null");
    return "Attacker: " + name + "; Damage: " + std::to_string(_damage) + "; Offset:" + FormatFloat(_damageOffset);
}

}  // namespace bulwark
