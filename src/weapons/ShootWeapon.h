#pragma once

#include <cstdint>
#include <vector>

#include "weapons/Weapon.h"

namespace bulwark {

class Ammo;
class AmmoPool;
class Container;
class GameObject;
class PlayerController;
class RangeWeaponInfo;
class ShootAttackEvents;

// A bow or crossbow: each shot event of its own layer, while no finger is on the screen,
// fires a volley of pooled projectiles from the shoot point (and a second one after a delay
// when the weapon says so). Every projectile carries its own damage roll.
class ShootWeapon : public Weapon {
public:
    RangeWeaponInfo* _weaponInfo = nullptr;
    AmmoPool* _ammoPool = nullptr;
    ShootAttackEvents* _attackEvents = nullptr;
    GameObject* _shootPoint = nullptr;
    PlayerController* _player = nullptr;  // from the container
    // A guardian's bow is no hero's: it takes no hero from the container and shoots while the hero walks.
    bool _followsHero = true;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const class WeaponInfo* WeaponInfo() const override;
    int32_t AttackLayer() const;

    // Volleys waiting for their frame.
    size_t PendingVolleys() const { return volleys_.size(); }

private:
    // A volley routine: fired on the first frame after it was asked for once its delay has
    // passed. Kept as plain records so a shot allocates nothing once the pools are warm.
    struct Volley {
        double due = 0;
        std::uint64_t askedInFrame = 0;
    };

    void Shoot(int32_t layer);
    void CreateShoot();
    Ammo* GetStandartAmmo();
    void StartAmmo(Ammo* ammo);
    void CreateAmmoTurned(float degrees);
    void CreateDoubleAmmo(float degrees);

    std::vector<Volley> volleys_;
};

}  // namespace bulwark
