#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Watched.h"

namespace bulwark {

class EnemyController;

// Enemies whose target died, choosing their next one a few a frame. When a building falls,
// every enemy that was punching it would otherwise choose, restart its animations and ask for a
// path in that one frame: a crowd of thousands makes it a frame twice as long as the others.
// The first few of a frame choose on the spot, as a lone enemy always does; the rest wait in
// line, first come first served, and a whole line is through within kFrames frames. Their
// paths would be planned a few a step anyway (the crowd's own request line), so a waiting
// enemy walks off hardly later than it would have.
class RetargetQueue {
public:
    static constexpr std::size_t kAtOnce = 4;   // per frame, however short the line
    static constexpr std::size_t kFrames = 16;  // a line is through within this many frames

    // The enemy chooses now while this frame's share lasts and nobody waits, else joins the line.
    void Ask(EnemyController& enemy);
    // Lets this frame's share of the line choose (once a frame). Enemies that chose or forgot a
    // target on their own meanwhile, died or were destroyed leave the line without choosing.
    void Drain();

    std::size_t Waiting() const { return line_.size() - head_; }

private:
    void StartFrame();
    bool Choose(EnemyController* enemy);

    std::vector<Watched<EnemyController>> line_;
    std::size_t head_ = 0;
    std::size_t rate_ = kAtOnce;  // enemies a frame while this line lasts
    std::size_t used_ = 0;        // chosen in the current frame
    std::uint64_t frame_ = UINT64_MAX;
};

}  // namespace bulwark
