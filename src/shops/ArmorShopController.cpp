/*
 * Fits the shared equipment shop to armor. The traits tell EquipmentShopController how to reach
 * the hero's changer, the worn item, an entry's item, the loader's event and the shop animation.
 */
#include "shops/ArmorShopController.h"

#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "shops/ArmorPresenter.h"
#include "shops/ArmorsLoader.h"
#include "shops/EquipmentShopControllerImpl.h"

namespace bulwark {

ArmorChanger* ArmorShopTraits::ChangerOf(PlayerController& player) { return player.ArmorChanger(); }
Armor* ArmorShopTraits::WornBy(ArmorChanger& changer) { return changer.CurrentArmor(); }
Armor* ArmorShopTraits::ItemOf(ArmorPresenter& presenter) { return presenter.Armor(); }
Event<Armor*>& ArmorShopTraits::Chose(ArmorsLoader& loader) { return loader.ArmorChose; }
void ArmorShopTraits::PlayShop(PlayerAnimationsController& animations) { animations.PlayArmorShop(); }

// Builds the shared shop's members for armor here, where EquipmentShopControllerImpl.h is
// included, so sources that see only the header can link to them.
template class EquipmentShopController<ArmorShopTraits>;

void ArmorShopController::Reflect(FieldSet& f) {
    // The base call adds the fields common to shops.
    ShopController::Reflect(f);
    f.Field("_armorsLoader", _armorsLoader);
}

BULWARK_COMPONENT(ArmorShopController)
BULWARK_OPERATIONS(ArmorShopController, ops.Inherit(typeid(ShopController));)

}  // namespace bulwark
