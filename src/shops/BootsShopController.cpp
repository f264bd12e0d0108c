/*
 * Fits the shared equipment shop to boots. The traits lead from the hero to the changer and the
 * worn pair, and from the loader to the event that announces a choice; the shop's logic stays in
 * EquipmentShopController.
 */
#include "shops/BootsShopController.h"

#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "shops/BootsPresenter.h"
#include "shops/BootsLoader.h"
#include "shops/EquipmentShopControllerImpl.h"

namespace bulwark {

BootsChanger* BootsShopTraits::ChangerOf(PlayerController& player) { return player.BootsChanger(); }
Boots* BootsShopTraits::WornBy(BootsChanger& changer) { return changer.CurrentBoots(); }
Boots* BootsShopTraits::ItemOf(BootsPresenter& presenter) { return presenter.Boots(); }
Event<Boots*>& BootsShopTraits::Chose(BootsLoader& loader) { return loader.BootsChose; }
void BootsShopTraits::PlayShop(PlayerAnimationsController& animations) { animations.PlayBootsShop(); }

// Builds the shared shop's members for boots here, the source that includes their definitions, so
// other sources can link to them.
template class EquipmentShopController<BootsShopTraits>;

void BootsShopController::Reflect(FieldSet& f) {
    ShopController::Reflect(f);
    f.Field("_bootsLoader", _bootsLoader);
}

BULWARK_COMPONENT(BootsShopController)
BULWARK_OPERATIONS(BootsShopController, ops.Inherit(typeid(ShopController));)

}  // namespace bulwark
