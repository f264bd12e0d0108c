#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace bulwark {

class FieldSet;
class RectTransform;

// Something drawn on a canvas, filling its object's UI rectangle. Raycast targets take pointer
// presses for their object and its parents.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Reflect(FieldSet& f);

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    RectTransform* GetRectTransform() const;
    // Pixels, origin bottom-left.
    Rect ScreenRect() const;
    // Whether a press at this screen point would hit it (active, enabled, a raycast target, inside).
    bool Raycast(Vector2 screenPoint) const;
};

}  // namespace bulwark
