/*
 * Binds the shared EquipmentSaver template to boots, with the traits supplying the item list and
 * two reflected fields supplying the changer and the collection.
 */
#include "equipment/BootsSaver.h"

#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsCollection.h"
#include "equipment/EquipmentSaverImpl.h"
#include "platform/content/Reflection.h"

namespace bulwark {

const std::vector<Boots*>& BootsSaverTraits::Items(const BootsCollection& collection) { return collection.Bootses(); }

// Instantiated here, where EquipmentSaverImpl.h and the full boots types are included.
template class EquipmentSaver<BootsSaverTraits>;

void BootsSaver::Reflect(FieldSet& f) {
    f.Field("_bootsChanger", _bootsChanger);
    f.Field("_bootsCollection", _bootsCollection);
}

BULWARK_COMPONENT(BootsSaver)

}  // namespace bulwark
