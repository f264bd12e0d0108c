#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class Weapon;

// All the hero's weapons, in a fixed order: a weapon's position here is its stored identity,
// so every level sharing the store lists the same weapons in the same order.
class WeaponsCollection : public Component {
public:
    std::vector<Weapon*> _weapons;

    void Reflect(FieldSet& f);

    const std::vector<Weapon*>& Weapons() const { return _weapons; }
};

}  // namespace bulwark
