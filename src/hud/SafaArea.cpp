/*
 * Fits a UI rectangle to the safe area by turning its pixel edges into anchors.
 */
#include "hud/SafaArea.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace bulwark {

void SafaArea::Awake() {
    RectTransform* rect = GetComponent<RectTransform>();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    if (!rect || w <= 0 || h <= 0) return;  // no rectangle or no screen yet: nothing to fit
    const Rect r = Screen::SafeArea();
    // Anchors are fractions of the screen: on a height of 2000, a safe area from 100 to 1900 gives
    // 0.05 and 0.95.
    rect->anchorMin = {r.x / w, r.y / h};
    rect->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
}

void SafaArea::Reflect(FieldSet&) {}

BULWARK_COMPONENT(SafaArea)

}  // namespace bulwark
