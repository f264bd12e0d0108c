#pragma once

#include "equipment/Armor.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

// Holds the one armor the hero wears: a change takes the old armor's look off, puts the new
// one on, makes its value the hero's health and announces it. A locked armor is refused.
class ArmorChanger : public Component {
public:
    ArmorEvent Changed;

    Armor* CurrentArmor() const { return currentLife_.IsAlive() ? _currentArmor : nullptr; }
    void Change(Armor* armor);

private:
    Armor* _currentArmor = nullptr;
    LifeWatch currentLife_;
};

}  // namespace bulwark
