#pragma once

#include <cstdint>

#include "platform/core/Vector2.h"

namespace bulwark {

class RectTransform;

// The size of a HUD canvas read at most once a frame, however many markers on it ask: laying the
// canvas out walks its hierarchy, and its size only changes with the screen, between frames.
class FrameCanvasSize {
public:
    explicit FrameCanvasSize(const RectTransform* canvas) : canvas_(canvas) {}

    const RectTransform* Canvas() const { return canvas_; }
    // Nothing without a canvas.
    Vector2 Get();

private:
    static constexpr std::uint64_t kNever = UINT64_MAX;

    const RectTransform* canvas_;
    std::uint64_t frame_ = kNever;
    Vector2 size_;
};

}  // namespace bulwark
