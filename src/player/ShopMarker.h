#pragma once

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class AppearManager;
class Container;
class FieldSet;
class PlayerController;
class Transform;

// Floats above a shop's area and is shown only while the hero is near it and not inside.
class ShopMarker : public Component {
public:
    AppearManager* _appear = nullptr;
    float _distanceToShow = 10;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Update() override;

    void Init(PlayerController* playerController);
    void PlayerEnterShop() { _isPlayerInShop = true; }
    void PlayerExitShop() { _isPlayerInShop = false; }

    bool IsVisible() const { return _isVisible; }

private:
    void Show();
    void Hide();

    Transform* _player = nullptr;
    LifeWatch playerLife_;
    bool _isPlayerInShop = false;
    bool _isVisible = true;
};

}  // namespace bulwark
