#pragma once

#include "equipment/PickedItemPresenter.h"

namespace bulwark {

// The weapon shop's panel: the hint shows the item's current value and, in the improve colour,
// what the next level adds.
class PickedWeaponPresenter : public PickedItemPresenter {
protected:
    void OnItemCanUpgraded() override;
};

}  // namespace bulwark
