#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class Container;
class FieldSet;
class GameObject;
class ObjectRotator;
class PickedItemPresenter;
class PlayerController;
class WalletSO;

// What the three shops share: the screen that is active exactly while the shop is open, the
// picked-item panel whose upgrade button leads to the concrete shop's purchase, the drag-to-turn
// of the hero, and the Entered / Exited announcements.
class ShopController : public Component {
public:
    Event<> Exited;
    Event<> Entered;

    WalletSO* wallet = nullptr;
    GameObject* canvas = nullptr;
    PickedItemPresenter* pickedItemPresenter = nullptr;
    ObjectRotator* objectRotator = nullptr;
    PlayerController* _player = nullptr;  // from the container

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Awake() override;

    virtual void Exit() = 0;
    virtual void Enter() = 0;

    bool IsOpen() const;

protected:
    virtual void UpgradeCurrentItem() {}
};

}  // namespace bulwark
