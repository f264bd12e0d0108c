/*
 * Works out where UI rectangles lie by walking up the parents until a root canvas or the screen is
 * reached, then applying anchors, size, position and scale on the way back down. GeometryOf and
 * Geometry call each other through ParentGeometry to do so. Nothing is cached: a changed field
 * shows in the next query, and a query costs more the deeper the object sits.
 */
#include "platform/ui/RectTransform.h"

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenSystem.h"

namespace bulwark {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

RectGeometry ScreenGeometry(const GameObject& obj) {
    const ScreenSystem& screen = obj.GetScene().GetEngine().System<ScreenSystem>();
    RectGeometry g;
    g.local = {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    return g;
}

RectGeometry CanvasGeometry(const Canvas& canvas) {
    if (canvas.IsWorldSpace()) {
        // Its own rectangle in its object's units; the renderer places that in the world.
        const RectTransform* own = canvas.GetComponent<RectTransform>();
        // The scale stays 1 and the origin 0, so results under such a canvas are in canvas units,
        // not pixels.
        const Vector2 size = own ? own->sizeDelta : canvas.referenceResolution;
        const Vector2 pivot = own ? own->pivot : Vector2{0.5f, 0.5f};
        RectGeometry g;
        g.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        return g;
    }
    const Vector2 size = canvas.Size();
    const float scale = canvas.ScaleFactor();
    RectGeometry g;
    // Local coordinates start at the canvas's centre, which sits at the centre of the screen. A
    // 1080 by 1920 canvas spans -540 to 540 across.
    g.local = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    g.origin = canvas.ScreenRect().Center();
    g.scale = {scale, scale};
    return g;
}

RectGeometry ParentGeometry(const GameObject& obj) {
    if (const GameObject* parent = obj.Parent()) return RectTransform::GeometryOf(*parent);
    return ScreenGeometry(obj);
}

}  // namespace

void RectTransform::Reflect(FieldSet& f) {
    f.Field("anchorMin", anchorMin);
    f.Field("anchorMax", anchorMax);
    f.Field("pivot", pivot);
    f.Field("anchoredPosition3D", anchoredPosition3D);
    f.Field("sizeDelta", sizeDelta);
}

RectGeometry RectTransform::GeometryOf(const GameObject& obj) {
    // Tested before the RectTransform, since a root canvas takes its geometry from the canvas and
    // not from its own anchors.
    if (const Canvas* canvas = obj.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return CanvasGeometry(*canvas);
    if (const RectTransform* rt = obj.GetComponent<RectTransform>()) return rt->Geometry();
    return ParentGeometry(obj);
}

RectGeometry RectTransform::Geometry() const {
    const GameObject& obj = GetGameObject();
    if (const Canvas* canvas = obj.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return CanvasGeometry(*canvas);
    const RectGeometry parent = ParentGeometry(obj);
    const Vector2 anchorLow = parent.local.Min() + Mul(anchorMin, parent.local.Size());
    const Vector2 anchorHigh = parent.local.Min() + Mul(anchorMax, parent.local.Size());
    // Across a parent from -200 to 200, anchors 0 and 1 with sizeDelta -20 give a width of 380.
    // With pivot 0.5 and no offset, the pivot lands at 0 and the local rectangle starts at -190.
    const Vector2 size = anchorHigh - anchorLow + sizeDelta;
    const Vector2 pivotInParent = anchorLow + Mul(anchorHigh - anchorLow, pivot) + AnchoredPosition();
    const Vector3& s = obj.GetTransform().LocalScale();
    RectGeometry g;
    g.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    g.origin = parent.ToScreen(pivotInParent);
    // Scales multiply down the chain. The object's own scale doesn't move its origin, which is
    // mapped with the parent's, so it grows about its pivot.
    g.scale = Mul(parent.scale, {s.x, s.y});
    return g;
}

Rect RectTransform::GetRect() const { return Geometry().local; }

Rect RectTransform::ScreenRect() const { return Geometry().ScreenRect(); }

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    const RectGeometry g = Geometry();
    // A zero scale can't be inverted; the division below would fail.
    if (g.scale.x == 0 || g.scale.y == 0) return std::nullopt;
    return Vector2{(screenPoint.x - g.origin.x) / g.scale.x, (screenPoint.y - g.origin.y) / g.scale.y};
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 localPoint) const { return Geometry().ToScreen(localPoint); }

BULWARK_COMPONENT(RectTransform)

}  // namespace bulwark
