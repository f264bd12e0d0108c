#pragma once

#include <array>
#include <utility>

#include "platform/core/Vector3.h"

namespace bulwark {

// The agents within touching reach of a resting one, nearest first: what Neighbours answers
// for a resting agent, which the crowd's own neighbour search leaves out. The backend offers
// the candidates of one grid query around it.
class TouchingAgents {
public:
    static constexpr int kMaxCandidates = 64;

    // Around `at`, within `range` on the ground and less than `height` above or below.
    TouchingAgents(const Vector3& at, float range, float height) : at_(at), range_(range), height_(height) {}

    void Consider(int slot, const Vector3& position);
    // Writes at most `max` of them, nearest first; returns how many.
    int Write(int* ids, int max);

private:
    Vector3 at_;
    float range_;
    float height_;
    std::array<std::pair<float, int>, kMaxCandidates> near_;
    int count_ = 0;
};

}  // namespace bulwark
