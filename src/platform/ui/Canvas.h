#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace bulwark {

class FieldSet;
class GameObject;

// Overlay: laid out on the screen over the world. World space: a flat panel in the world (a
// health bar over a head), its rectangle in its object's units, placed by its transform and
// hidden by what stands in front of it; it takes no pointer presses.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a screen-space UI. Its content is laid out in canvas units against a reference
// resolution and scaled to the real screen, blending between matching the screen's width (0)
// and its height (1) on a log scale, so a 9:16 screen of any size shows the same layout.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    // Higher orders are drawn over, and hit before, lower ones.
    std::int32_t sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    void Reflect(FieldSet& f);

    // Makes sure the screen, input and pointer routing exist before the first frame needs them.
    void Awake() override;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in canvas units: the screen divided by the scale factor.
    Vector2 Size() const;
    // The whole screen, in pixels.
    Rect ScreenRect() const;

    // A canvas under another canvas is laid out as part of that one.
    bool IsRootCanvas() const;
    bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // The outermost canvas at or above `obj`, if any.
    static Canvas* RootOf(const GameObject& obj);
};

}  // namespace bulwark
