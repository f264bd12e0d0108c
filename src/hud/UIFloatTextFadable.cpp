#include "hud/UIFloatTextFadable.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace bulwark {

void UIFloatTextFadable::Awake() {
    UIFloatText::Awake();
    if (_outputField) _startColor = _outputField->GetColor();
}

void UIFloatTextFadable::ResetToDefault() {
    UIFloatText::ResetToDefault();
    if (!_outputField) return;
    _outputField->SetColor(_outputField->GetColor().WithAlpha(1));
    _startColor = _outputField->GetColor();
}

void UIFloatTextFadable::Print(const std::string& value) {
    fadeTween_.Kill();
    UIFloatText::Print(value);
    if (!_outputField) return;
    const float delay = _messageLifetime * _fadingThreshold;
    if (!Tweens::Restart(fadeTween_, _endAlpha, _messageLifetime - delay)) {
        fadeTween_ = Tweens::Fade(*_outputField, &Text::GetColor, &Text::SetColor, _endAlpha, _messageLifetime - delay);
        fadeTween_.SetLink(GetGameObject(), LinkBehaviour::KillOnDisable);
    }
    fadeTween_.SetEase(_fadeEase).SetDelay(delay);
}

void UIFloatTextFadable::Reflect(FieldSet& f) {
    UIFloatText::Reflect(f);
    f.Field("_endAlpha", _endAlpha, FieldRange::Between(0, 1));
    f.Field("_fadeEase", _fadeEase);
}

BULWARK_COMPONENT(UIFloatTextFadable)

}  // namespace bulwark
