/*
 * Runs a shop visit as a chain of events. The positioner's PlaceStarted raises the camera, its
 * PlaceEnded enters the shop, and the shop's Exited releases the hero and lowers the camera.
 * Closing therefore goes through the shop: DisableShopCanvas only calls the shop's Exit, and the
 * rest follows from the event.
 */
#include "shops/ShopBlendController.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerPointPositioner.h"
#include "shops/ShopController.h"

namespace bulwark {

void ShopBlendController::Awake() {
    if (!_shop || !_pointPositioner) {
        Log::Error("ShopBlendController on '" + GetGameObject().Path() + "' needs a _shop and a _pointPositioner");
        return;
    }
    // Subscribed only once both references are known to be set, which is why Exit uses the
    // positioner without a null test.
    Subscribe(_shop->Exited, &ShopBlendController::Exit);
    Subscribe(_pointPositioner->PlaceEnded, &ShopBlendController::EnableShopCanvas);
    Subscribe(_pointPositioner->PlaceStarted, &ShopBlendController::OnPlaceStarted);
}

void ShopBlendController::EnableShopCanvas() {
    if (_shop) _shop->Enter();
}

void ShopBlendController::DisableShopCanvas() {
    if (_shop) _shop->Exit();
}

void ShopBlendController::OnPlaceStarted() { ToggleCamera(true); }

void ShopBlendController::Exit() {
    _pointPositioner->Exit();
    ToggleCamera(false);
    // What the visit bought is backed up as the player walks out.
    PlayerPrefs::Backup();
}

// The camera is never switched off; its priority moves between 0 and 12, and without a camera the
// visit still runs.
void ShopBlendController::ToggleCamera(bool state) {
    if (_camera) _camera->SetPriority(state ? kShopPriority : kIdlePriority);
}

void ShopBlendController::Reflect(FieldSet& f) {
    f.Field("_shop", _shop);
    f.Field("_pointPositioner", _pointPositioner);
    f.Field("_camera", _camera);
}

BULWARK_COMPONENT(ShopBlendController)
BULWARK_OPERATIONS(ShopBlendController, ops.Add("EnableShopCanvas", &ShopBlendController::EnableShopCanvas);
                   ops.Add("DisableShopCanvas", &ShopBlendController::DisableShopCanvas);)

}  // namespace bulwark
