#pragma once

#include <string>

#include "platform/content/BoundEvent.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace bulwark {

class FieldSet;
class Image;
class RectTransform;

// The game's push button: it sinks and can swap its picture while the finger is down, rises
// when it is lifted, and raises its events on press and on click, unless told to ignore the
// finger altogether.
class CustomButton : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    std::string _clickedSprite;  // empty: the picture never changes
    float _pressingDepth = 5;    // canvas units
    BoundEvent _actions;
    BoundEvent _pointerDown;

    void Reflect(FieldSet& f);
    void Start() override;

    bool IgnorePress() const { return ignorePress_; }
    void SetIgnorePress(bool ignore) { ignorePress_ = ignore; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Sink(float depth);

    bool ignorePress_ = false;
    Image* _buttonImage = nullptr;
    std::string _defaultSprite;
    RectTransform* _selfRTransform = nullptr;
};

}  // namespace bulwark
