#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectGeometry.h"

namespace bulwark {

class FieldSet;
class GameObject;

// A UI rectangle placed inside its parent's rectangle. The anchors mark a region of the parent
// (fractions of its size); the rectangle is that region grown by sizeDelta, with its pivot at
// the anchors' pivot-weighted point moved by the anchored position. The object's local scale
// (x, y) scales it about its pivot; rotation is not taken into account.
// The parent is the nearest ancestor with a RectTransform or a canvas; a rectangle outside any
// canvas is laid out in screen pixels.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector3 anchoredPosition3D;
    Vector2 sizeDelta{100, 100};

    void Reflect(FieldSet& f);

    Vector2 AnchoredPosition() const { return {anchoredPosition3D.x, anchoredPosition3D.y}; }
    void SetAnchoredPosition(Vector2 p) {
        anchoredPosition3D.x = p.x;
        anchoredPosition3D.y = p.y;
    }

    // The rectangle in its own units, relative to its pivot (a canvas's own rectangle is the
    // whole canvas).
    Rect GetRect() const;
    // The rectangle on the screen, in pixels, origin bottom-left.
    Rect ScreenRect() const;
    RectGeometry Geometry() const;

    // A screen point as a point of this rectangle's own units, relative to its pivot; nothing
    // when the rectangle is scaled to nothing.
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint) const;
    Vector2 LocalPointToScreenPoint(Vector2 localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

    // The geometry the children of `obj` are laid out in: obj's rectangle, its canvas, its
    // nearest laid-out ancestor, or the screen.
    static RectGeometry GeometryOf(const GameObject& obj);
};

}  // namespace bulwark
