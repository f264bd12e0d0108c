/*
 * Ties the weapon list to its content field and registers the component type.
 */
#include "weapons/WeaponsCollection.h"

#include "platform/content/Reflection.h"
#include "weapons/Weapon.h"

namespace bulwark {

void WeaponsCollection::Reflect(FieldSet& f) { f.Field("_weapons", _weapons); }

BULWARK_COMPONENT(WeaponsCollection)

}  // namespace bulwark
