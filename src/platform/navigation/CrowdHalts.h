#pragma once

#include <cstddef>
#include <vector>

namespace bulwark {

// Which resting agents of a crowd have come to a halt and left its step. A halted agent stays
// in the crowd's proximity grid, so walkers still see it, steer round it and keep out of it,
// but the crowd spends nothing on it. A walker pressing into a halted agent wakes it into the
// crowd's collisions for a while, so the walker can shove it aside as it would any other (a
// crowd going home through a standing one gets by; a siege's press still pushes its front).
//
// This keeps the bookkeeping and makes the decisions; the backend does the halting and waking
// on its own crowd through an adapter with these calls (slots are crowd slots):
//   bool Valid(int), bool Resting(int)    active; given resting steering settings
//   bool Walking(int)                     taking part in the crowd's step
//   float SpeedSq(int), float Radius(int)
//   int NeighbourCount(int), int Neighbour(int, int)   the last step's, as slots
//   float FlatDistanceSq(int, int)        apart on the ground
//   void Halt(int)                        out of the step: no velocity, no neighbours
//   void Wake(int)                        back in the step, looking as far as it can touch
class CrowdHalts {
public:
    // A walker pressing into a halted agent keeps it awake this many steps after the last touch.
    static constexpr unsigned char kShovedSteps = 30;

    // A new crowd of `slots`: every agent walks.
    void Reset(size_t slots);
    void Clear() { Reset(0); }
    bool Halted(int slot) const { return frozen_[static_cast<size_t>(slot)] != 0; }
    // One byte per slot, set while halted (for a read-back that leaves halted agents out).
    const unsigned char* HaltedFlags() const { return frozen_.data(); }

    // The agent joins the crowd walking (added, or re-added to a bigger crowd).
    void Joined(int slot, bool resting);
    void Left(int slot);
    // Its steering settings changed; true when it was halted and walks again now, which the
    // backend must then put back in the step.
    bool Changed(int slot, bool wasResting, bool resting);
    // It was put somewhere else and walks (the warp put it back in the step): it settles afresh.
    void Warped(int slot);

    // Before the crowd's step: the settling agents that have come to a halt leave it.
    template <class Crowd>
    void Settle(Crowd& crowd) {
        size_t kept = 0;
        for (const int slot : settling_) {
            const size_t i = static_cast<size_t>(slot);
            if (!crowd.Valid(slot) || !crowd.Resting(slot) || frozen_[i]) continue;
            if (shoved_[i] > 0) --shoved_[i];
            if (shoved_[i] > 0 || !crowd.Walking(slot) || crowd.SpeedSq(slot) > kHaltSpeedSq) {
                settling_[kept++] = slot;
                continue;
            }
            crowd.Halt(slot);
            frozen_[i] = 1;
        }
        settling_.resize(kept);
    }

    // After the crowd's step, for each of its active agents in slot order: a walker wakes the
    // halted agents it presses into.
    template <class Crowd>
    void Press(Crowd& crowd, int walker) {
        if (!crowd.Walking(walker) || crowd.Resting(walker)) return;
        for (int j = 0, n = crowd.NeighbourCount(walker); j < n; ++j) {
            const int other = crowd.Neighbour(walker, j);
            if (!frozen_[static_cast<size_t>(other)]) continue;
            const float reach = crowd.Radius(walker) + crowd.Radius(other) + kPressSlack;
            if (crowd.FlatDistanceSq(walker, other) > reach * reach) continue;
            frozen_[static_cast<size_t>(other)] = 0;
            shoved_[static_cast<size_t>(other)] = kShovedSteps;
            crowd.Wake(other);
            settling_.push_back(other);
        }
    }

private:
    static constexpr float kHaltSpeedSq = 1e-8f;  // slower than this a resting agent has come to a halt
    static constexpr float kPressSlack = 0.05f;

    std::vector<unsigned char> frozen_;  // per slot: halted, out of the step
    std::vector<unsigned char> shoved_;  // per slot: steps left awake after a walker pressed into it
    std::vector<int> settling_;          // resting agents not yet at a halt
};

}  // namespace bulwark
