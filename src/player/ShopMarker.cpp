/*
 * Compares the hero's distance with a limit on each update and touches the appearance only when
 * the outcome changes. PlayerEnterShop and PlayerExitShop just set a flag that hides the marker
 * whatever the distance, so their effect shows at the next Update.
 */
#include "player/ShopMarker.h"

#include "foundation/AppearManager.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"

namespace bulwark {

void ShopMarker::Inject(Container& container) {
    if (PlayerController* player = container.Resolve<PlayerController>()) Init(player);
}

void ShopMarker::Init(PlayerController* playerController) {
    _player = playerController ? &playerController->GetTransform() : nullptr;
    // The transform is kept as a raw pointer, so the token taken with it tells Update whether it
    // may still be read.
    playerLife_ = playerController ? playerController->GetGameObject().Life() : LifeWatch{};
}

void ShopMarker::Update() {
    const bool heroNear = _player && playerLife_.IsAlive() && !_isPlayerInShop &&
                          Vector3::Distance(_player->Position(), GetTransform().Position()) <= _distanceToShow;
    if (heroNear)
        Show();
    else
        Hide();
}

void ShopMarker::Show() {
    if (_isVisible) return;
    if (_appear) _appear->Enable(0);
    _isVisible = true;
}

void ShopMarker::Hide() {
    // _isVisible starts as true, so a first update without the hero near does reach _appear.
    if (!_isVisible) return;
    if (_appear) _appear->Disable(0);
    _isVisible = false;
}

void ShopMarker::Reflect(FieldSet& f) {
    f.Field("_appear", _appear);
    f.Field("_distanceToShow", _distanceToShow);
}

BULWARK_COMPONENT(ShopMarker)
BULWARK_OPERATIONS(ShopMarker, ops.Add("PlayerEnterShop", &ShopMarker::PlayerEnterShop);
                   ops.Add("PlayerExitShop", &ShopMarker::PlayerExitShop);)

}  // namespace bulwark
