/*
 * Ties a drawn element to its UI rectangle, which it asks for on demand, and uses that for pointer
 * hits.
 */
#include "platform/ui/Graphic.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

void Graphic::Reflect(FieldSet& f) {
    f.Field("color", color);
    f.Field("raycastTarget", raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Rect Graphic::ScreenRect() const { return RectTransform::GeometryOf(GetGameObject()).ScreenRect(); }

// The flags come first, so the rectangle is worked out just for graphics that can be hit.
bool Graphic::Raycast(Vector2 screenPoint) const {
    return raycastTarget && IsActiveAndEnabled() && ScreenRect().Contains(screenPoint);
}

BULWARK_ABSTRACT_COMPONENT(Graphic)

}  // namespace bulwark
