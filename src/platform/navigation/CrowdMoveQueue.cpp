#include "platform/navigation/CrowdMoveQueue.h"

namespace bulwark {

void CrowdMoveQueue::Resize(size_t slots) { held_.resize(slots); }

void CrowdMoveQueue::Clear() {
    for (Held& h : held_) h = {};
    line_.clear();
    next_ = 0;
}

void CrowdMoveQueue::Hold(int slot, const Move& move) {
    if (slot < 0) return;
    if (static_cast<size_t>(slot) >= held_.size()) held_.resize(static_cast<size_t>(slot) + 1);
    Held& h = held_[static_cast<size_t>(slot)];
    if (!h.waiting) line_.push_back(slot);
    h.waiting = true;
    h.move = move;
}

bool CrowdMoveQueue::DeferParams(int slot, const NavAgentParams& params) {
    if (!Holds(slot)) return false;
    Held& h = held_[static_cast<size_t>(slot)];
    h.params = params;
    h.hasParams = true;
    return true;
}

const NavAgentParams* CrowdMoveQueue::Drop(int slot) {
    if (!Holds(slot)) return nullptr;
    Held& h = held_[static_cast<size_t>(slot)];
    h.waiting = false;
    const bool had = h.hasParams;
    h.hasParams = false;
    return had ? &h.params : nullptr;
}

}  // namespace bulwark
