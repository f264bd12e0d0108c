#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerHandlers.h"

namespace bulwark {

class FieldSet;
class GameObject;
class Image;
class RectTransform;

// Draws an on-screen joystick under the finger (display only: the hero's direction comes
// from PlayerMove). Sits on a screen-wide panel that takes the pointer; the ring is a child
// of the panel anchored at a single point, the knob a child of the ring anchored at its centre.
class JoystickHandler : public Component,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerUpHandler {
public:
    Image* _joystickOutter = nullptr;
    Image* _joystickInner = nullptr;

    void Reflect(FieldSet& f);
    void Start() override;

    bool IsVisible() const;
    // Places the ring at a screen position.
    void StartPosition(Vector2 pos);
    Vector2 InputVector() const { return _inputVector; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    RectTransform* Ring() const;
    RectTransform* Knob() const;

    GameObject* _joystick = nullptr;
    Vector2 _inputVector;
};

}  // namespace bulwark
