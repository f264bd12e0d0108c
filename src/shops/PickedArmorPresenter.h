#pragma once

#include "equipment/PickedItemPresenter.h"

namespace bulwark {

// The armor shop's panel: the hint shows the item's current value and, in the improve colour,
// what the next level adds.
class PickedArmorPresenter : public PickedItemPresenter {
protected:
    void OnItemCanUpgraded() override;
};

}  // namespace bulwark
