#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace bulwark {

class FieldSet;
class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by stretching its fill rectangle (and moving
// its handle) along its direction. When interactable, a press or drag on it sets the value from
// the pointer's place along its own rectangle.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    bool interactable = true;

    // Raised with the new value when it changes through SetValue or the pointer.
    Event<float> onValueChanged;

    void Reflect(FieldSet& f);

    float Value() const { return value; }
    // Kept within [minValue, maxValue] (and rounded when whole numbers are asked for).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
};

}  // namespace bulwark
