/*
 * Adds a fade to the flying text, driven by the base flight's FlightStep calls. Print starts the
 * flight and resets the fade clock; each step first uses up the delay, then moves the alpha
 * towards its end value. Once the flight lands no more steps come, so an unfinished fade stops
 * there.
 */
#include "hud/UIFloatTextFadable.h"

#include <algorithm>

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace bulwark {

namespace {
constexpr double kEndTolerance = 1e-6;  // as the flight's
}  // namespace

void UIFloatTextFadable::Awake() {
    UIFloatText::Awake();
    if (_outputField) _startColor = _outputField->GetColor();
}

void UIFloatTextFadable::ResetToDefault() {
    UIFloatText::ResetToDefault();
    if (!_outputField) return;
    // The last fade left its end alpha behind; only the alpha is restored, and the colour set by
    // the caller stays.
    _outputField->SetColor(_outputField->GetColor().WithAlpha(1));
    _startColor = _outputField->GetColor();
}

void UIFloatTextFadable::Print(const std::string& value) {
    UIFloatText::Print(value);
    fading_ = _outputField != nullptr;
    started_ = false;
    waited_ = age_ = 0;
    // A lifetime of 0.75 with a threshold of 0.5 gives 0.375 seconds of waiting and 0.375 of
    // fading.
    delay_ = static_cast<double>(_messageLifetime * _fadingThreshold);
    length_ = std::max(0.0f, _messageLifetime - _messageLifetime * _fadingThreshold);
}

void UIFloatTextFadable::FlightStep(double gameStep) {
    if (!fading_) return;
    if (waited_ < delay_) {
        waited_ += gameStep;
        if (waited_ < delay_ - kEndTolerance) return;
        // The part of the step beyond the delay goes to the fade: 0.36 waited plus a step of 0.02
        // passes 0.375 by 0.005.
        gameStep = waited_ - delay_;
        waited_ = delay_;
    }
    if (!started_) {
        started_ = true;
        // Read when the fade begins, so an alpha set during the wait is respected.
        fromAlpha_ = _outputField->GetColor().a;
    }
    age_ += gameStep;
    const bool end = age_ >= length_ - kEndTolerance;
    const float t = end || length_ <= 0 ? 1.0f : static_cast<float>(age_ / length_);
    const float alpha = fromAlpha_ + (_endAlpha - fromAlpha_) * Evaluate(_fadeEase, t);
    _outputField->SetColor(_outputField->GetColor().WithAlpha(alpha));
    if (end) fading_ = false;
}

void UIFloatTextFadable::Reflect(FieldSet& f) {
    UIFloatText::Reflect(f);
    f.Field("_endAlpha", _endAlpha, FieldRange::Between(0, 1));
    f.Field("_fadeEase", _fadeEase);
}

BULWARK_COMPONENT(UIFloatTextFadable)

}  // namespace bulwark
