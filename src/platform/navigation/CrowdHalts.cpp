/*
 * Marks halted slots in frozen_ and lists resting agents not yet at a halt in settling_; joins,
 * settings changes and warps add to that list, and Settle takes agents off it as they halt.
 */
#include "platform/navigation/CrowdHalts.h"

namespace bulwark {

void CrowdHalts::Reset(size_t slots) {
    frozen_.assign(slots, 0);
    shoved_.assign(slots, 0);
    settling_.clear();
    settling_.reserve(slots);  // a whole crowd may come to rest together
}

void CrowdHalts::Joined(int slot, bool resting) {
    frozen_[static_cast<size_t>(slot)] = 0;
    if (resting) settling_.push_back(slot);
}

// settling_ may still list the slot; Settle drops entries whose agent is no longer valid.
void CrowdHalts::Left(int slot) {
    frozen_[static_cast<size_t>(slot)] = 0;
    shoved_[static_cast<size_t>(slot)] = 0;
}

bool CrowdHalts::Changed(int slot, bool wasResting, bool resting) {
    if (resting && !wasResting) settling_.push_back(slot);
    if (resting) return false;
    shoved_[static_cast<size_t>(slot)] = 0;
    if (!frozen_[static_cast<size_t>(slot)]) return false;
    frozen_[static_cast<size_t>(slot)] = 0;
    return true;
}

void CrowdHalts::Warped(int slot) {
    if (!frozen_[static_cast<size_t>(slot)]) return;
    frozen_[static_cast<size_t>(slot)] = 0;
    settling_.push_back(slot);
}

}  // namespace bulwark
