/*
 * Holds the wiring common to the shops: the hero from the container, the panel's upgrade request
 * and the open state. Opening, closing and buying are left to the derived class.
 */
#include "shops/ShopController.h"

#include "economy/WalletSO.h"
#include "equipment/PickedItemPresenter.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"
#include "shops/ObjectRotator.h"

namespace bulwark {

void ShopController::Inject(Container& container) {
    // A container without a hero leaves the reference as it was instead of clearing it.
    if (PlayerController* player = container.Resolve<PlayerController>()) _player = player;
}

void ShopController::Awake() {
    // The call is virtual, so the request reaches the concrete shop; an override of Awake must
    // call this one or the button does nothing.
    if (pickedItemPresenter) Subscribe(pickedItemPresenter->UpgradeRequest, [this] { UpgradeCurrentItem(); });
}

bool ShopController::IsOpen() const { return canvas && canvas->ActiveSelf(); }

void ShopController::Reflect(FieldSet& f) {
    f.Field("wallet", wallet);
    f.Field("canvas", canvas);
    f.Field("pickedItemPresenter", pickedItemPresenter);
    f.Field("objectRotator", objectRotator);
    f.Field("_player", _player);
}

BULWARK_ABSTRACT_COMPONENT(ShopController)
BULWARK_OPERATIONS(ShopController, ops.Add("Enter", &ShopController::Enter); ops.Add("Exit", &ShopController::Exit);)

}  // namespace bulwark
