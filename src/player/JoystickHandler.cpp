/*
 * Shows the ring where the pointer goes down, turns each drag into a vector no longer than 1, and
 * hides the ring on release. Start has to run first, since it finds the object that is shown and
 * hidden. Ending a drag, not lifting the pointer, is what recentres the knob and zeroes the
 * vector.
 */
#include "player/JoystickHandler.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

namespace {
constexpr float kKnobTravel = 2.75f;  // the knob moves at most 1/2.75 of the ring's size
}  // namespace

RectTransform* JoystickHandler::Ring() const {
    return _joystickOutter ? _joystickOutter->GetRectTransform() : nullptr;
}
RectTransform* JoystickHandler::Knob() const { return _joystickInner ? _joystickInner->GetRectTransform() : nullptr; }

void JoystickHandler::Start() {
    _joystick = _joystickOutter ? &_joystickOutter->GetGameObject() : nullptr;
    if (_joystick) _joystick->SetActive(false);
}

bool JoystickHandler::IsVisible() const { return _joystick && _joystick->ActiveInHierarchy(); }

void JoystickHandler::StartPosition(Vector2 pos) {
    RectTransform* ring = Ring();
    RectTransform* panel = GetComponent<RectTransform>();
    if (!ring || !panel) return;
    const std::optional<Vector2> local = panel->ScreenPointToLocalPoint(pos);
    if (!local) return;
    // The ring's anchor point, in the panel's own units relative to the panel's pivot.
    const Rect r = panel->GetRect();
    // With a panel rect starting at x = -500, 1000 wide, and anchorMin.x = 0.5, the anchor is at
    // 0, so a touch at local x = 200 gives the ring an anchored x of 200.
    const Vector2 anchor{r.x + ring->anchorMin.x * r.width, r.y + ring->anchorMin.y * r.height};
    ring->SetAnchoredPosition(*local - anchor);
}

void JoystickHandler::OnPointerDown(PointerEventData& eventData) {
    if (_joystick) _joystick->SetActive(true);
    StartPosition(eventData.position);
}

void JoystickHandler::OnDrag(PointerEventData& eventData) {
    RectTransform* ring = Ring();
    if (!ring) return;
    const std::optional<Vector2> p = ring->ScreenPointToLocalPoint(eventData.position);
    if (!p) return;
    const Rect r = ring->GetRect();
    // The divisions below need a ring with a real size; without one the last vector stays.
    if (r.width <= 0 || r.height <= 0) return;
    // Half the ring's size counts as full deflection: on a ring 200 wide, a local x of 50 gives
    // 0.5, and the knob moves 0.5 * 200 / 2.75, about 36.
    _inputVector = {2 * p->x / r.width, 2 * p->y / r.height};
    // Past the edge the direction is kept and the length cut to 1: {1.2, 1.6} becomes {0.6, 0.8}.
    if (_inputVector.Magnitude() > 1) _inputVector = _inputVector.Normalized();
    if (RectTransform* knob = Knob())
        knob->SetAnchoredPosition({_inputVector.x * r.width / kKnobTravel, _inputVector.y * r.height / kKnobTravel});
}

void JoystickHandler::OnEndDrag(PointerEventData&) {
    _inputVector = {};
    if (RectTransform* knob = Knob()) knob->SetAnchoredPosition({});
}

void JoystickHandler::OnPointerUp(PointerEventData&) {
    if (_joystick) _joystick->SetActive(false);
}

void JoystickHandler::Reflect(FieldSet& f) {
    f.Field("_joystickOutter", _joystickOutter);
    f.Field("_joystickInner", _joystickInner);
}

BULWARK_COMPONENT(JoystickHandler)

}  // namespace bulwark
