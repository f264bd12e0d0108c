#include "platform/navigation/CrowdMoveQueue.h"

#include <algorithm>

namespace bulwark {

namespace {
constexpr int kSpreadSteps = 16;
constexpr int kMinPerStep = 8;
}  // namespace

int CrowdMoveQueue::Budget(int slots) { return std::max(kMinPerStep, slots / kSpreadSteps); }

// The line has room for every slot at once, so a crowd sent off together never grows it.
void CrowdMoveQueue::Resize(size_t slots) {
    held_.resize(slots);
    line_.reserve(slots);
}

void CrowdMoveQueue::Clear() {
    for (Held& h : held_) h = {};
    line_.clear();
    next_ = 0;
}

void CrowdMoveQueue::Hold(int slot, const Move& move) {
    if (slot < 0) return;
    if (static_cast<size_t>(slot) >= held_.size()) held_.resize(static_cast<size_t>(slot) + 1);
    Held& h = held_[static_cast<size_t>(slot)];
    if (!h.inLine) {
        // The handed-on front makes room before the line would outgrow its slots.
        if (line_.size() == line_.capacity() && next_ > 0) {
            line_.erase(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(next_));
            next_ = 0;
        }
        line_.push_back(slot);
        h.inLine = true;
    }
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
