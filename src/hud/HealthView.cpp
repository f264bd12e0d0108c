/*
 * Registers the abstract bar type with reflection; concrete bars supply the behaviour.
 */
#include "hud/HealthView.h"

#include "platform/content/Reflection.h"

namespace bulwark {

BULWARK_ABSTRACT_COMPONENT(HealthView)

}  // namespace bulwark
