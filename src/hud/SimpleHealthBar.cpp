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

// A fill ends with its image (the tween watches it) or with the bar (its rerun tweens go with
// it), so it needs no link of its own to check every frame.
Tween SimpleHealthBar::FillTo(Image& image, float amount) {
    return Tweens::Property(image, &Image::FillAmount, &Image::SetFillAmount, amount, kFillDuration);
}

void SimpleHealthBar::Print(DamageReciever& holder, Done done) {
    Show(0, nullptr);
    if (_text) _text->SetText(std::to_string(holder.Health()));
    if (!_fillImage) {
        if (done) done();
        return;
    }
    Image& image = *_fillImage;
    _fill.Play(Share(holder), kFillDuration, [this, &image](float end, float) { return FillTo(image, end); },
               Hit{&holder, std::move(done)});
}

void SimpleHealthBar::Arrived(Hit& hit) {
    // The trailing fill reads the health as it is now: a later hit's value, if any.
    if (Image* second = _secondFillImage)
        _secondFill.Play(Share(*hit.holder), kFillDuration, [this, second](float end, float) { return FillTo(*second, end); });
    if (hit.done) hit.done();
}

void SimpleHealthBar::ScaleTo(const Vector3& scale, float delay) {
    if (!Tweens::Restart(_tweener, scale, _showAndHideDuration)) {
        // Its target is the bar's own transform: it ends with the bar.
        _tweener = TransformTweens::Scale(GetTransform(), scale, _showAndHideDuration);
    }
    _tweener.SetEase(_ease).SetDelay(delay);
}

void SimpleHealthBar::Show(float /*delay*/, Done done) {
    if (_tweener.IsActive()) _tweener.Kill();
    if (GetTransform().LocalScale() == Vector3::One()) {
        if (done) done();
        return;
    }
    ScaleTo(Vector3::One(), 0);
    if (done) _tweener.OnComplete(std::move(done));
}

void SimpleHealthBar::Hide(float delay, Done done) {
    if (_tweener.IsActive()) _tweener.Kill();
    if (GetTransform().LocalScale() == Vector3::Zero()) {
        if (done) done();
        return;
    }
    ScaleTo(Vector3::Zero(), delay);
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
