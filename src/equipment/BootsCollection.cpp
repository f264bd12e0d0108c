/*
 * Gives reflection the boots list under the field name _bootses, without reordering it.
 */
#include "equipment/BootsCollection.h"

#include "equipment/Boots.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void BootsCollection::Reflect(FieldSet& f) { f.Field("_bootses", _bootses); }

BULWARK_COMPONENT(BootsCollection)

}  // namespace bulwark
