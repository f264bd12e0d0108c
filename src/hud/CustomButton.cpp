/*
 * Turns pointer callbacks into press feedback and events. Start caches the components and the
 * original sprite; pointer down sinks the button and swaps the sprite, pointer up applies the
 * reverse, and a click raises _actions. While ignorePress_ is set, these callbacks do nothing.
 */
#include "hud/CustomButton.h"

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

void CustomButton::Start() {
    _selfRTransform = GetComponent<RectTransform>();
    _buttonImage = GetComponent<Image>();
    // Release restores the picture found here, not one given to the image later.
    if (_buttonImage) _defaultSprite = _buttonImage->sprite;
}

// Along the button's own down axis: its rotation applies, its scale does not.
void CustomButton::Sink(float depth) {
    // Without a RectTransform the button does not move, but its sprite and events still work.
    if (!_selfRTransform) return;
    _selfRTransform->anchoredPosition3D =
        _selfRTransform->anchoredPosition3D + GetTransform().LocalRotation() * Vector3(0, -depth, 0);
}

void CustomButton::OnPointerDown(PointerEventData&) {
    if (ignorePress_) return;
    Sink(_pressingDepth);
    if (!_clickedSprite.empty() && _buttonImage) _buttonImage->sprite = _clickedSprite;
    _pointerDown.Raise();
}

void CustomButton::OnPointerUp(PointerEventData&) {
    if (ignorePress_) return;
    // The same step with the opposite sign, added to the current position, so a move made during
    // the press is kept.
    Sink(-_pressingDepth);
    if (!_clickedSprite.empty() && _buttonImage) _buttonImage->sprite = _defaultSprite;
}

void CustomButton::OnPointerClick(PointerEventData&) {
    if (!ignorePress_) _actions.Raise();
}

void CustomButton::Reflect(FieldSet& f) {
    f.Field("_clickedSprite", _clickedSprite);
    f.Field("_pressingDepth", _pressingDepth);
    f.Field("_actions", _actions);
    f.Field("_pointerDown", _pointerDown);
}

BULWARK_COMPONENT(CustomButton)
// Scenes and animations may tell a button to ignore the finger.
BULWARK_OPERATIONS(CustomButton, ops.Add("SetIgnorePress", &CustomButton::SetIgnorePress);)

}  // namespace bulwark
