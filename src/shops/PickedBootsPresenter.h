#pragma once

#include "equipment/PickedItemPresenter.h"

namespace bulwark {

// The boots shop's panel: the hint shows the speed the boots give as a percentage of the
// normal speed and, in the improve colour, what the next level adds.
class PickedBootsPresenter : public PickedItemPresenter {
protected:
    void OnItemCompletelyUpgraded() override;
    void OnItemCanUpgraded() override;
};

}  // namespace bulwark
