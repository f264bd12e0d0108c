#pragma once


#include "hud/HealthView.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RerunTween.h"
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

    // What a hit's main fill carries to its arrival.
    struct Hit {
        DamageReciever* holder = nullptr;
        Done done;
        // Hits of one holder without callbacks arrive alike.
        bool operator==(const Hit& o) const { return holder == o.holder && !done && !o.done; }
    };

    Tween FillTo(Image& image, float amount);
    void Arrived(Hit& hit);
    void ScaleTo(const Vector3& scale, float delay);

    Tween _tweener;  // the running grow or shrink, rerun for the next one
    // The fills of every hit, overlapping ones run as one tween each (hits come many times a
    // second); a hit's trailing fill still starts when its own main fill would have arrived.
    RerunTween<Hit> _fill{[this](Hit& hit) { Arrived(hit); }};
    RerunTween<int> _secondFill;
};

}  // namespace bulwark
