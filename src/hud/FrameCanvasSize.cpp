/*
 * Get compares frame numbers to decide whether to read the canvas again; frame_ starts at kNever,
 * forcing the first read.
 */
#include "hud/FrameCanvasSize.h"

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

Vector2 FrameCanvasSize::Get() {
    if (!canvas_) return {0, 0};
    const std::uint64_t frame = Time::FrameCount();
    if (frame != frame_) {
        const Rect r = canvas_->GetRect();
        size_ = {r.width, r.height};
        frame_ = frame;
    }
    return size_;
}

}  // namespace bulwark
