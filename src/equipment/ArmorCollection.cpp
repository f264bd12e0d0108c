/*
 * Gives reflection the armor list under the field name _armors, without reordering it.
 */
#include "equipment/ArmorCollection.h"

#include "equipment/Armor.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void ArmorCollection::Reflect(FieldSet& f) { f.Field("_armors", _armors); }

BULWARK_COMPONENT(ArmorCollection)

}  // namespace bulwark
