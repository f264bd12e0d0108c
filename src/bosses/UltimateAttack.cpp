#include "bosses/UltimateAttack.h"

#include "bosses/UltaEventsEmmiter.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void UltimateAttack::Reflect(FieldSet& f) { f.Field("_ultaEvents", _ultaEvents); }

BULWARK_ABSTRACT_COMPONENT(UltimateAttack)

}  // namespace bulwark
