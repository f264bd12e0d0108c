#include "hud/UIFloatText.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bulwark {

void UIFloatText::Awake() {
    _rectTransform = GetComponent<RectTransform>();
    if (_rectTransform) _startPosition = _rectTransform->anchoredPosition3D;
    _startScale = GetTransform().LocalScale();
}

void UIFloatText::SetColor(const Color& color) {
    if (_outputField) _outputField->SetColor(color);
}

void UIFloatText::ResetToDefault() {
    if (!_rectTransform) return;
    // The next flight starts horizontally where this one ended.
    _startPosition.x = _rectTransform->anchoredPosition3D.x;
    _rectTransform->anchoredPosition3D = _startPosition;
    GetTransform().SetLocalScale(_startScale);
}

void UIFloatText::Print(const std::string& value) {
    moveTween_.Kill();
    scaleTween_.Kill();
    GetGameObject().SetActive(true);
    ResetToDefault();
    isTweening_ = true;
    if (_outputField) _outputField->SetText(value);
    if (!_rectTransform) return;
    RectTransform* rect = _rectTransform;
    const Vector3 start{_startPosition.x + Random::Range(-_randomStartOffset, _randomStartOffset), _startPosition.y,
                        _startPosition.z};
    rect->anchoredPosition3D = start;
    const Vector3 target{start.x + Random::Range(-_randomFinalOffset, _randomFinalOffset), start.y + _messageMoveHeight,
                         start.z + 0.1f};
    // Damage numbers fly on every hit: a text reruns its own two tweens rather than making new ones.
    if (!Tweens::Restart(moveTween_, target, _messageLifetime)) {
        moveTween_ = Tweens::Property(
            *rect, [](const RectTransform& r) { return r.anchoredPosition3D; },
            [](RectTransform& r, const Vector3& v) { r.anchoredPosition3D = v; }, target, _messageLifetime);
        moveTween_.SetUpdate(true).SetLink(GetGameObject(), LinkBehaviour::KillOnDisable);
    }
    if (!Tweens::Restart(scaleTween_, _endScale, _messageLifetime)) {
        scaleTween_ = TransformTweens::Scale(GetTransform(), _endScale, _messageLifetime);
        scaleTween_.SetUpdate(true).SetEase(Ease::Linear).SetLink(GetGameObject(), LinkBehaviour::CompleteOnDisable);
    }
    scaleTween_.OnComplete([this] {
        isTweening_ = false;
        GetGameObject().SetActive(false);
    });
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
