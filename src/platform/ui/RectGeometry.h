#pragma once

#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace bulwark {

// Where a UI rectangle is: its rect in its own units with the pivot at the origin, and the
// mapping of those units to screen pixels (screen = origin + scale * local, per axis).
struct RectGeometry {
    Rect local;
    Vector2 origin;
    Vector2 scale{1, 1};

    Vector2 ToScreen(Vector2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
    Rect ScreenRect() const { return Rect::FromCorners(ToScreen(local.Min()), ToScreen(local.Max())); }
};

}  // namespace bulwark
