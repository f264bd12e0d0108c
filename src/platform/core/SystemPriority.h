#pragma once

namespace bulwark {

// Order of the engine systems within each frame phase (lower first). Navigation agents move
// before animators read their speeds; drawing comes last.
struct SystemPriority {
    static constexpr int Input = -1000;
    static constexpr int Physics = -100;
    static constexpr int Navigation = 100;
    static constexpr int Animation = 200;
    static constexpr int Tweens = 300;
    static constexpr int Camera = 500;
    static constexpr int Render = 1000;
};

}  // namespace bulwark
