/*
 * Collects candidates with their squared distances, then sorts only as many as the caller has room
 * for.
 */
#include "platform/navigation/TouchingAgents.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

void TouchingAgents::Consider(int slot, const Vector3& position) {
    if (count_ == kMaxCandidates || std::fabs(position.y - at_.y) >= height_) return;
    const float dx = position.x - at_.x, dz = position.z - at_.z;
    if (const float d2 = dx * dx + dz * dz; d2 <= range_ * range_) near_[static_cast<size_t>(count_++)] = {d2, slot};
}

int TouchingAgents::Write(int* ids, int max) {
    const int kept = std::min(count_, max);
    // Pairs compare by distance first and slot second, so equally distant agents come out in slot
    // order.
    std::partial_sort(near_.begin(), near_.begin() + kept, near_.begin() + count_);
    for (int i = 0; i < kept; ++i) ids[i] = near_[static_cast<size_t>(i)].second;
    return kept;
}

}  // namespace bulwark
