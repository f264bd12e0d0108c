/*
 * Works out how large the interface is on the current screen and which canvas is outermost.
 * ScaleFactor compares the screen with the reference resolution, and Size divides the screen by
 * that factor, while ScreenRect leaves it unscaled.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScreenSystem.h"

namespace bulwark {

void Canvas::Reflect(FieldSet& f) {
    f.Field("referenceResolution", referenceResolution);
    f.Field("matchWidthOrHeight", matchWidthOrHeight);
    f.Field("sortingOrder", sortingOrder);
    f.Enum("renderMode", renderMode, {"ScreenSpaceOverlay", "WorldSpace"});
}

void Canvas::Awake() {
    Engine& engine = GetScene().GetEngine();
    engine.System<ScreenSystem>();
    engine.System<InputSystem>();
    engine.System<EventSystem>();
}

float Canvas::ScaleFactor() const {
    const ScreenSystem& screen = GetScene().GetEngine().System<ScreenSystem>();
    // Also keeps the divisions and logarithms below away from a zero or negative reference.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float logWidth = std::log2(static_cast<float>(screen.Width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.Height()) / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
    // height give 1 and -1, which at 0.5 meet at 0, a scale of 1. Averaging 2 and 0.5 directly
    // would give 1.25.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::Size() const {
    const ScreenSystem& screen = GetScene().GetEngine().System<ScreenSystem>();
    const float scale = ScaleFactor();
    return {static_cast<float>(screen.Width()) / scale, static_cast<float>(screen.Height()) / scale};
}

Rect Canvas::ScreenRect() const {
    const ScreenSystem& screen = GetScene().GetEngine().System<ScreenSystem>();
    return {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so this canvas does not count itself.
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const GameObject& obj) {
    Canvas* found = nullptr;
    // Goes on to the top instead of stopping at the first hit, so the outermost canvas wins; obj
    // itself counts, and null means none was found.
    for (const GameObject* o = &obj; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

BULWARK_COMPONENT(Canvas)

}  // namespace bulwark
