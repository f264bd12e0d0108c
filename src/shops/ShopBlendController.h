#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class PlayerPointPositioner;
class ShopController;
class VirtualCamera;

// Ties one shop to its spot: the shop's camera takes the view as the hero starts being led to
// the spot, the shop opens once the hero stands there, and closing it gives the hero the
// joystick back and the view back to the game camera.
class ShopBlendController : public Component {
public:
    static constexpr int kShopPriority = 12;
    static constexpr int kIdlePriority = 0;

    ShopController* _shop = nullptr;
    PlayerPointPositioner* _pointPositioner = nullptr;
    VirtualCamera* _camera = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

    void EnableShopCanvas();
    void DisableShopCanvas();

private:
    void OnPlaceStarted();
    void Exit();
    void ToggleCamera(bool state);
};

}  // namespace bulwark
