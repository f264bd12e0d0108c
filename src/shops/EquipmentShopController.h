#pragma once

#include <vector>

#include "platform/core/LifeToken.h"
#include "shops/ShopController.h"

namespace bulwark {

// The shop of one kind of worn equipment (armor, boots): a grid of every item of that kind the
// hero has, the worn one marked and shown in the panel; a touch on an unlocked entry puts it on
// at once, the panel's button buys its next level. `Traits` names the kind:
//   Item, Changer, Presenter, Loader   the item class, the hero's changer for it, its grid
//                                      entry and the loader that builds the grid
//   kShop, kChanger, kLoaderField      the names the missing-setup error gives
//   ChangerOf(PlayerController&), WornBy(Changer&), ItemOf(Presenter&), Chose(Loader&),
//   PlayShop(PlayerAnimationsController&)   the kind's own accessors and pose
// The member definitions live in shops/EquipmentShopControllerImpl.h, included by the concrete
// shops' sources only.
template <class Traits>
class EquipmentShopController : public ShopController {
public:
    using Item = typename Traits::Item;
    using Changer = typename Traits::Changer;
    using Presenter = typename Traits::Presenter;
    using Loader = typename Traits::Loader;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Exit() override;
    void Enter() override;
    void Choose(Item* item);
    void Upgrade(Item* item);

    const std::vector<Presenter*>& Presenters() const { return presenters_; }

protected:
    // The concrete shop's content field holding the loader.
    virtual Loader* ItemsLoader() const = 0;
    Item* Current() const { return currentLife_.IsAlive() ? current_ : nullptr; }
    void UpgradeCurrentItem() override { Upgrade(Current()); }

private:
    void UpdatePresentersInfo();
    void ShowPicked();
    void SetCurrent(Item* item);
    Item* Worn() const;

    Changer* changer_ = nullptr;
    Item* current_ = nullptr;
    LifeWatch currentLife_;
    std::vector<Presenter*> presenters_;
};

}  // namespace bulwark
