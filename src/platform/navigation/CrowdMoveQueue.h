#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavTypes.h"

namespace bulwark {

// Move requests waiting for their turn at the crowd. A crowd plans the first stretch of every
// new request (and rebuilds the agent's walls) in the step after it, so a crowd sent off at
// once (its building fell) would plan every path in one frame; this line hands requests on
// first come, first served, a few per step. An agent has at most one request in line: a newer
// one takes the older one's place and point. Until its turn the crowd steers the agent as
// before it asked, so new steering settings (an agent that stood and now wants to walk) wait
// with the request.
class CrowdMoveQueue {
public:
    struct Move {
        std::uint64_t poly = 0;  // the mesh polygon under `point`
        Vector3 point;
    };

    // Requests handed on per step for a crowd of `slots`: one for every 16 slots, so even a
    // whole crowd asking at once has started planning within 16 steps (a quarter second), and
    // at least 8.
    static int Budget(int slots);

    void Resize(size_t slots);
    void Clear();
    void Hold(int slot, const Move& move);
    // Keeps `params` for when the request waiting for `slot` is handed on; false (nothing
    // kept) when none waits.
    bool DeferParams(int slot, const NavAgentParams& params);
    // The request waiting for `slot`, if any, is dropped (the agent was stopped, warped,
    // removed); returns the steering settings that waited with it, if any.
    const NavAgentParams* Drop(int slot);
    bool Holds(int slot) const {
        return slot >= 0 && static_cast<size_t>(slot) < held_.size() && held_[static_cast<size_t>(slot)].waiting;
    }

    // Hands at most `budget` waiting requests, oldest first, to `hand(slot, move, params)`
    // (params: the settings that waited with it, or none).
    template <class Hand>
    void Release(int budget, Hand&& hand) {
        for (int handed = 0; handed < budget && next_ < line_.size();) {
            const int slot = line_[next_++];
            Held& h = held_[static_cast<size_t>(slot)];
            h.inLine = false;
            if (!h.waiting) continue;  // dropped after it joined the line
            h.waiting = false;
            hand(slot, h.move, h.hasParams ? &h.params : nullptr);
            h.hasParams = false;
            ++handed;
        }
        if (next_ == line_.size()) {
            line_.clear();
            next_ = 0;
        }
    }

private:
    struct Held {
        bool waiting = false;
        bool inLine = false;  // has a place in `line_`, waiting or dropped since
        bool hasParams = false;
        Move move;
        NavAgentParams params;
    };
    std::vector<Held> held_;  // per crowd slot
    // Slots in the order they asked, each at most once; dropped ones are skipped, and one that
    // asks again while its old place is still in line keeps that place.
    std::vector<int> line_;
    size_t next_ = 0;
};

}  // namespace bulwark
