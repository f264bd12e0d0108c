#pragma once

#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/events/Event.h"
#include "shops/ShopController.h"

namespace bulwark {

class FieldSet;
class Weapon;
class WeaponPresenter;
class WeaponsLoader;

// The weapon shop: a grid of every weapon of the hero, the held one marked and shown in the
// panel; a touch on an unlocked entry puts that weapon into the hero's hands at once, the
// panel's button buys its next level. The hero stands in the pose of the weapon's kind.
class WeaponShopController : public ShopController {
public:
    Event<> Upgraded;

    WeaponsLoader* _weaponsLoader = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Exit() override;
    void Enter() override;
    void Choose(Weapon* weapon);
    void Upgrade(Weapon* weapon);

    Weapon* CurrentWeapon() const { return currentLife_.IsAlive() ? _currentWeapon : nullptr; }
    const std::vector<WeaponPresenter*>& Presenters() const { return _weaponPresenters; }

protected:
    void UpgradeCurrentItem() override;

private:
    void UpdatePresentersInfo();
    void ShowPickedWeapon();
    void PlayActualShopAnimation(bool smooth);
    void SetCurrent(Weapon* weapon);
    Weapon* HeldWeapon() const;

    Weapon* _currentWeapon = nullptr;
    LifeWatch currentLife_;
    std::vector<WeaponPresenter*> _weaponPresenters;
};

}  // namespace bulwark
