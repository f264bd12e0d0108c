#pragma once

#include <vector>

#include "platform/core/LifeToken.h"
#include "shops/ShopController.h"

namespace bulwark {

class Armor;
class ArmorChanger;
class ArmorPresenter;
class ArmorsLoader;
class FieldSet;

// The armor shop: a grid of every armor item of the hero, the worn one marked and shown in the
// panel; a touch on an unlocked entry puts it on at once, the panel's button buys its next level.
class ArmorShopController : public ShopController {
public:
    ArmorsLoader* _armorsLoader = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Exit() override;
    void Enter() override;
    void Choose(Armor* item);
    void Upgrade(Armor* item);

    Armor* CurrentArmor() const { return currentLife_.IsAlive() ? _currentArmor : nullptr; }
    const std::vector<ArmorPresenter*>& Presenters() const { return _weaponPresenters; }

protected:
    void UpgradeCurrentItem() override;

private:
    void UpdatePresentersInfo();
    void ShowPickedArmor();
    void SetCurrent(Armor* item);
    Armor* Worn() const;

    ArmorChanger* _armorChanger = nullptr;
    Armor* _currentArmor = nullptr;
    LifeWatch currentLife_;
    std::vector<ArmorPresenter*> _weaponPresenters;
};

}  // namespace bulwark
