#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class FieldSet;
class RectTransform;
class Text;

// One flying text: it jumps out at a jittered start, rises and drifts, scales to its end size
// and vanishes. The flight runs in real time.
class UIFloatText : public Component {
public:
    Text* _outputField = nullptr;
    Vector3 _endScale{1.5f, 1.5f, 1.5f};
    float _messageLifetime = 0.75f;
    float _fadingThreshold = 0.5f;     // 0..1, used by fading texts
    float _messageMoveHeight = 200;    // canvas units
    float _randomStartOffset = 100;    // canvas units
    float _randomFinalOffset = 500;    // canvas units

    void Reflect(FieldSet& f);
    void Awake() override;

    bool IsTweening() const { return isTweening_; }
    RectTransform* GetRectTransform() const { return _rectTransform; }
    void SetColor(const Color& color);
    virtual void Print(const std::string& value);

protected:
    virtual void ResetToDefault();

    bool isTweening_ = false;
    RectTransform* _rectTransform = nullptr;
    Vector3 _startPosition;
    Vector3 _startScale;

private:
    // A text taken over mid-flight drops its old flight, whose end would otherwise cut the new one short.
    Tween moveTween_;
    Tween scaleTween_;
};

}  // namespace bulwark
