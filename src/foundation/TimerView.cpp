/*
 * Registers the abstract view base, which concrete timer views derive from.
 */
#include "foundation/TimerView.h"

#include "platform/content/Reflection.h"

namespace bulwark {

BULWARK_ABSTRACT_COMPONENT(TimerView)

}  // namespace bulwark
