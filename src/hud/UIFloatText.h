#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace bulwark {

class FieldSet;
class RectTransform;
class Text;

// One flying text: it jumps out at a jittered start, rises and drifts, scales to its end size
// and vanishes. The flight runs in real time.
// A fight shows hundreds of these at once: each is moved by a clock of its own, every frame
// of its flight, rather than by tweens; a text at rest is inactive and costs nothing.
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
    void Update() override;
    void OnDisable() override;

    bool IsTweening() const { return isTweening_; }
    RectTransform* GetRectTransform() const { return _rectTransform; }
    void SetColor(const Color& color);
    virtual void Print(const std::string& value);

protected:
    virtual void ResetToDefault();
    // Each frame of a flight that goes on, after its move and scale: `gameStep` is the frame's
    // game time (0 in the frame of the Print).
    virtual void FlightStep(double /*gameStep*/) {}

    bool isTweening_ = false;
    RectTransform* _rectTransform = nullptr;
    Vector3 _startPosition;
    Vector3 _startScale;

private:
    void Land();

    // The running flight: from where and at what size it set out, where it goes, and its age
    // in real seconds. Steps start counting from the frame after the Print.
    Vector3 from_, to_, fromScale_;
    double age_ = 0;
    std::uint64_t printFrame_ = 0;
};

}  // namespace bulwark
