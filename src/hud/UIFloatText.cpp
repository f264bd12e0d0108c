/*
 * Flies one text from a jittered start to a drifted end, then deactivates its object until the
 * next use. Print activates the object, restores its starting state and picks both ends of the
 * path; Update then places the text by its age until Land finishes the flight. isTweening_ marks a
 * running flight for Update, OnDisable and outside callers. Derived texts add their own effects
 * through ResetToDefault and FlightStep.
 */
#include "hud/UIFloatText.h"

#include <algorithm>

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bulwark {

namespace {
// Frames of 1/60 s summed land a hair short of round durations.
constexpr double kEndTolerance = 1e-6;

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
}  // namespace

void UIFloatText::Awake() {
    _rectTransform = GetComponent<RectTransform>();
    if (_rectTransform) _startPosition = _rectTransform->anchoredPosition3D;
    _startScale = GetTransform().LocalScale();
}

void UIFloatText::SetColor(const Color& color) {
    if (_outputField) _outputField->SetColor(color);
}

// Without a rectangle it returns before touching the scale, so position and scale are restored
// together or not at all.
void UIFloatText::ResetToDefault() {
    if (!_rectTransform) return;
    // The next flight starts horizontally where this one ended.
    _startPosition.x = _rectTransform->anchoredPosition3D.x;
    _rectTransform->anchoredPosition3D = _startPosition;
    GetTransform().SetLocalScale(_startScale);
}

// May be called in mid-flight: age and path are set anew, so the running flight is simply
// replaced.
void UIFloatText::Print(const std::string& value) {
    GetGameObject().SetActive(true);
    ResetToDefault();
    isTweening_ = true;
    age_ = 0;
    // Remembered so that an Update later in this same frame adds no time, as that frame's delta
    // belongs to the time before the Print.
    printFrame_ = Time::FrameCount();
    if (_outputField) _outputField->SetText(value);
    fromScale_ = GetTransform().LocalScale();
    if (!_rectTransform) return;  // it only grows and vanishes
    from_ = {_startPosition.x + Random::Range(-_randomStartOffset, _randomStartOffset), _startPosition.y, _startPosition.z};
    _rectTransform->anchoredPosition3D = from_;
    // The sideways drift is measured from the jittered start, not from the resting position.
    to_ = {from_.x + Random::Range(-_randomFinalOffset, _randomFinalOffset), from_.y + _messageMoveHeight, from_.z + 0.1f};
}

void UIFloatText::Update() {
    if (!isTweening_) return;
    const bool printedNow = Time::FrameCount() == printFrame_;
    age_ += printedNow ? 0.0 : static_cast<double>(Time::UnscaledDeltaTime());
    const double lifetime = std::max(0.0f, _messageLifetime);
    // A lifetime of 0 lands here on the first Update, which also keeps the division below from
    // dividing by zero.
    if (age_ >= lifetime - kEndTolerance) {
        Land();
        return;
    }
    // With a lifetime of 0.75 and an age of 0.375, t is 0.5: the eased rise has covered 0.75 of
    // its path, the scale half of its change.
    const float t = static_cast<float>(age_ / lifetime);
    // The rise eases out as a tween would by default; the growth is linear.
    if (_rectTransform) _rectTransform->anchoredPosition3D = Lerp(from_, to_, Evaluate(Ease::OutQuad, t));
    GetTransform().SetLocalScale(Lerp(fromScale_, _endScale, t));
    FlightStep(printedNow ? 0.0 : std::max(0.0, static_cast<double>(Time::DeltaTime())));
}

void UIFloatText::OnDisable() {
    // Hidden mid-flight (its holder deactivated): it lands at once, where it was on its way.
    if (!isTweening_) return;
    GetTransform().SetLocalScale(_endScale);
    // Cleared before the deactivation, so the flight already counts as over. The text's own object
    // is switched off too, so it does not reappear when its holder is activated again.
    isTweening_ = false;
    GetGameObject().SetActive(false);
}

// Sets the exact end values, since the last Update step seldom falls right on the lifetime.
void UIFloatText::Land() {
    if (_rectTransform) _rectTransform->anchoredPosition3D = to_;
    GetTransform().SetLocalScale(_endScale);
    isTweening_ = false;
    GetGameObject().SetActive(false);
}

void UIFloatText::Reflect(FieldSet& f) {
    f.Field("_outputField", _outputField);
    f.Field("_endScale", _endScale);
    f.Field("_messageLifetime", _messageLifetime, FieldRange::AtLeast(0));
    f.Field("_fadingThreshold", _fadingThreshold, FieldRange::Between(0, 1));
    f.Field("_messageMoveHeight", _messageMoveHeight);
    f.Field("_randomStartOffset", _randomStartOffset, FieldRange::AtLeast(0));
    f.Field("_randomFinalOffset", _randomFinalOffset, FieldRange::AtLeast(0));
}

BULWARK_COMPONENT(UIFloatText)

}  // namespace bulwark
