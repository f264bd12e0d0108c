#pragma once

#include <vector>

#include "platform/core/LifeToken.h"
#include "shops/ShopController.h"

namespace bulwark {

class Boots;
class BootsChanger;
class BootsPresenter;
class BootsLoader;
class FieldSet;

// The boots shop: a grid of every boots item of the hero, the worn one marked and shown in the
// panel; a touch on an unlocked entry puts it on at once, the panel's button buys its next level.
class BootsShopController : public ShopController {
public:
    BootsLoader* _bootsLoader = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Exit() override;
    void Enter() override;
    void Choose(Boots* item);
    void Upgrade(Boots* item);

    Boots* CurrentBoots() const { return currentLife_.IsAlive() ? _currentBoots : nullptr; }
    const std::vector<BootsPresenter*>& Presenters() const { return _bootsPresenters; }

protected:
    void UpgradeCurrentItem() override;

private:
    void UpdatePresentersInfo();
    void ShowPickedBoots();
    void SetCurrent(Boots* item);
    Boots* Worn() const;

    BootsChanger* _bootsChanger = nullptr;
    Boots* _currentBoots = nullptr;
    LifeWatch currentLife_;
    std::vector<BootsPresenter*> _bootsPresenters;
};

}  // namespace bulwark
