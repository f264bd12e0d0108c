/*
 * Turns a number, a fraction or a pointer position into the slider's value and shows it by moving
 * anchors. A pointer position becomes a fraction, then passes through SetNormalizedValue and
 * SetValue to Set, which clamps, stores, redraws and lastly raises the event. The fields are
 * public, and writing one directly skips those steps until a later Set or OnEnable.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

void Slider::Reflect(FieldSet& f) {
    f.Field("fillRect", fillRect);
    f.Field("handleRect", handleRect);
    f.Enum("direction", direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    f.Field("minValue", minValue);
    f.Field("maxValue", maxValue);
    f.Field("wholeNumbers", wholeNumbers);
    f.Field("value", value);
    f.Field("interactable", interactable);
}

float Slider::Clamped(float v) const {
    // The bounds may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    // Compared after clamping and rounding: with whole numbers, going from 2.1 to 2.4 stays at 2
    // and raises nothing.
    const bool changed = next != value;
    value = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value);
}

float Slider::NormalizedValue() const {
    // An empty range has no fraction to work out, so it shows as the minimum.
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

void Slider::OnEnable() {
    // Loaded or directly written values are brought into range here, without an event.
    value = Clamped(value);
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (interactable) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (interactable) SetFromPointer(eventData.position);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    auto at = [](Vector2& v, int a) -> float& { return a == 0 ? v.x : v.y; };
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {1, 1};
        // At t = 0.25 a left-to-right fill has anchors 0 to 0.25, a right-to-left one 0.75 to 1.
        if (reversed)
            at(fillRect->anchorMin, axis) = 1 - t;
        else
            at(fillRect->anchorMax, axis) = t;
    }
    if (handleRect) {
        handleRect->anchorMin = {0, 0};
        handleRect->anchorMax = {1, 1};
        const float along = reversed ? 1 - t : t;
        at(handleRect->anchorMin, axis) = along;
        at(handleRect->anchorMax, axis) = along;
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const Rect r = RectTransform::GeometryOf(GetGameObject()).ScreenRect();
    float t = 0;
    switch (direction) {
        // With r.x = 100 and width 200, a pointer at 150 gives 0.25 here and 0.75 when reversed.
        // The size checks avoid dividing by zero.
        case SliderDirection::LeftToRight: t = r.width > 0 ? (screenPoint.x - r.x) / r.width : 0; break;
        case SliderDirection::RightToLeft: t = r.width > 0 ? (r.XMax() - screenPoint.x) / r.width : 0; break;
        case SliderDirection::BottomToTop: t = r.height > 0 ? (screenPoint.y - r.y) / r.height : 0; break;
        case SliderDirection::TopToBottom: t = r.height > 0 ? (r.YMax() - screenPoint.y) / r.height : 0; break;
    }
    SetNormalizedValue(Mathf::Clamp01(t));
}

BULWARK_COMPONENT(Slider)

}  // namespace bulwark
