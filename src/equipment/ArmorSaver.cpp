/*
 * Binds the shared EquipmentSaver template to armors, with the traits supplying the item list and
 * two reflected fields supplying the changer and the collection.
 */
#include "equipment/ArmorSaver.h"

#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/ArmorCollection.h"
#include "equipment/EquipmentSaverImpl.h"
#include "platform/content/Reflection.h"

namespace bulwark {

const std::vector<Armor*>& ArmorSaverTraits::Items(const ArmorCollection& collection) { return collection.Armors(); }

// Instantiated here, where EquipmentSaverImpl.h and the full armor types are included.
template class EquipmentSaver<ArmorSaverTraits>;

void ArmorSaver::Reflect(FieldSet& f) {
    f.Field("_armorChanger", _armorChanger);
    f.Field("_armorsCollection", _armorsCollection);
}

BULWARK_COMPONENT(ArmorSaver)

}  // namespace bulwark
