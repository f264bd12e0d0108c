#pragma once

#include "hud/HealthView.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class FieldSet;
class Image;
class Text;

// A health bar: the health as a number, a main fill that moves first and a second fill that
// trails it. Hidden (scale 0) until it is first printed.
class SimpleHealthBar : public HealthView {
public:
    Text* _text = nullptr;
    Image* _fillImage = nullptr;
    Image* _secondFillImage = nullptr;
    float _showAndHideDuration = 0.2f;
    Ease _ease = Ease::OutBack;

    void Reflect(FieldSet& f);
    void Awake() override;

    void Print(DamageReciever& damageReciever, Done done) override;
    void Show(float delay, Done done) override;
    void Hide(float delay, Done done) override;

private:
    static constexpr float kFillDuration = 0.5f;

    Tween FillTo(Image& image, float amount);

    Tween _tweener;  // the running grow or shrink
};

}  // namespace bulwark
