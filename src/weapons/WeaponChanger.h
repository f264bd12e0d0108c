#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class Weapon;

// Holds the hero's one active weapon: a change deactivates the old weapon's object, activates
// the new one's and announces it.
class WeaponChanger : public Component {
public:
    Event<Weapon*> Changed;

    void OnEnable() override;

    Weapon* CurrentWeapon() const;
    void Change(Weapon* weapon);

private:
    Weapon* _currentWeapon = nullptr;
    LifeWatch currentLife_;
};

}  // namespace bulwark
