#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace bulwark {

class FieldSet;
class GameObject;

// The root of a screen-space UI. Its content is laid out in canvas units against a reference
// resolution and scaled to the real screen, blending between matching the screen's width (0)
// and its height (1) on a log scale, so a 9:16 screen of any size shows the same layout.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    // Higher orders are drawn over, and hit before, lower ones.
    std::int32_t sortingOrder = 0;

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
    // The outermost canvas at or above `obj`, if any.
    static Canvas* RootOf(const GameObject& obj);
};

}  // namespace bulwark
