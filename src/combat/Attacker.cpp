/*
 * Registers the abstract attacker base; the concrete attackers register themselves.
 */
#include "combat/Attacker.h"

#include "platform/content/Reflection.h"

namespace bulwark {

BULWARK_ABSTRACT_COMPONENT(Attacker)

}  // namespace bulwark
