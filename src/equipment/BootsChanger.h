#pragma once

#include "equipment/Boots.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

// Holds the one pair of boots the hero wears: a change takes the old boots off (the default
// speed comes back), puts the new ones on and announces them. Locked boots are refused.
class BootsChanger : public Component {
public:
    BootsEvent Changed;

    Boots* CurrentBoots() const { return currentLife_.IsAlive() ? _currentBoots : nullptr; }
    void Change(Boots* boots);

private:
    Boots* _currentBoots = nullptr;
    LifeWatch currentLife_;
};

}  // namespace bulwark
