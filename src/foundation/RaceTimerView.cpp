/*
 * Turns a timer value into a short text animation. Both Print overloads end in the string one,
 * which sets the text and restarts the single tween sequence held in _pop. The sequence fades the
 * text in, then grows it to full scale while a delayed fade-out runs alongside.
 */
#include "foundation/RaceTimerView.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace bulwark {

namespace {
constexpr float kFadeInDuration = 0.1f;
constexpr float kFadeOutDelay = 0.6f;
constexpr float kFadeOutDuration = 0.3f;
}  // namespace

void RaceTimerView::Reflect(FieldSet& f) {
    f.Field("_textField", _textField);
    f.Field("_scaleDuration", _scaleDuration);
    f.Field("_startFade", _startFade);
    f.Field("_endFade", _endFade);
    f.Field("_startScale", _startScale);
}

void RaceTimerView::Print(int32_t seconds) { Print(std::to_string(seconds)); }

void RaceTimerView::Print(const std::string& value) {
    if (!_textField) return;
    _textField->SetText(value);
    PlayPop();
}

void RaceTimerView::PlayPop() {
    // A pop still running when the next value comes is cut short, so the two never fight.
    _pop.Kill();
    Transform& t = _textField->GetTransform();
    // Each pop starts from the same scale and alpha, wherever the previous one was cut off.
    t.SetLocalScale(_startScale);
    _textField->SetAlpha(_startFade);
    _pop = Tweens::NewSequence();
    _pop.Append(Tweens::Fade(*_textField, &Text::GetColor, &Text::SetColor, _endFade, kFadeInDuration)
                    .SetEase(Ease::Linear));
    _pop.Append(TransformTweens::Scale(t, Vector3::One(), _scaleDuration).SetEase(Ease::Linear));
    // Joined to the growth, so the delay counts from its start: with the default 0.8 s growth the
    // fade-out spans 0.7 to 1.0 s of the pop.
    _pop.Join(Tweens::Fade(*_textField, &Text::GetColor, &Text::SetColor, _startFade, kFadeOutDuration)
                  .SetEase(Ease::Linear)
                  .SetDelay(kFadeOutDelay));
    _pop.SetUpdate(true);
}

BULWARK_COMPONENT(RaceTimerView)

}  // namespace bulwark
