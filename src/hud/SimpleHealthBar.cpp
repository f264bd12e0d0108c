#include "hud/SimpleHealthBar.h"

#include <string>

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bulwark {

namespace {
float Share(const DamageReciever& holder) {
    // A holder without health to have shows an empty bar rather than a division by zero.
    return holder.MaxHealth() > 0 ? static_cast<float>(holder.Health()) / static_cast<float>(holder.MaxHealth()) : 0.0f;
}
}  // namespace

void SimpleHealthBar::Awake() { GetTransform().SetLocalScale(Vector3::Zero()); }

Tween SimpleHealthBar::FillTo(Image& image, float amount) {
    Tween t = Tweens::Property(image, &Image::FillAmount, &Image::SetFillAmount, amount, kFillDuration);
    t.SetLink(GetGameObject());
    return t;
}

void SimpleHealthBar::Print(DamageReciever& holder, Done done) {
    Show(0, nullptr);
    if (_text) _text->SetText(std::to_string(holder.Health()));
    if (!_fillImage) {
        if (done) done();
        return;
    }
    DamageReciever* watched = &holder;
    Image* second = _secondFillImage;
    FillTo(*_fillImage, Share(holder)).OnComplete([this, watched, second, done] {
        // The trailing fill reads the health as it is now: a later hit's value, if any.
        if (second) FillTo(*second, Share(*watched));
        if (done) done();
    });
}

void SimpleHealthBar::Show(float /*delay*/, Done done) {
    if (_tweener.IsActive()) _tweener.Kill();
    if (GetTransform().LocalScale() == Vector3::One()) {
        if (done) done();
        return;
    }
    _tweener = TransformTweens::Scale(GetTransform(), Vector3::One(), _showAndHideDuration);
    _tweener.SetEase(_ease).SetLink(GetGameObject());
    if (done) _tweener.OnComplete(std::move(done));
}

void SimpleHealthBar::Hide(float delay, Done done) {
    if (_tweener.IsActive()) _tweener.Kill();
    if (GetTransform().LocalScale() == Vector3::Zero()) {
        if (done) done();
        return;
    }
    _tweener = TransformTweens::Scale(GetTransform(), Vector3::Zero(), _showAndHideDuration);
    _tweener.SetEase(_ease).SetDelay(delay).SetLink(GetGameObject());
    if (done) _tweener.OnComplete(std::move(done));
}

void SimpleHealthBar::Reflect(FieldSet& f) {
    f.Field("_text", _text);
    f.Field("_fillImage", _fillImage);
    f.Field("_secondFillImage", _secondFillImage);
    f.Field("_showAndHideDuration", _showAndHideDuration, FieldRange::AtLeast(0));
    f.Field("_ease", _ease);
}

BULWARK_COMPONENT(SimpleHealthBar)

}  // namespace bulwark
