#pragma once

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

namespace bulwark {

class FieldSet;

// Shows and hides its scene object with an animation instead of switching it at once.
// Enable and Disable may come before the component's Awake (on an inactive object); they
// initialise it first.
class AppearManager : public Component {
public:
    // Elapsed share (0..1) of a show or hide mapped to progress (0 start, 1 target).
    AnimationCurve _appearingCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float _appearingDuration = 0.5f;
    AnimationCurve _disappearingCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float _disappearingDuration = 0.5f;

    void Reflect(FieldSet& f);

    void Awake() override;

    // `delay` in seconds of real time.
    virtual void Enable(float delay);
    virtual void Disable(float delay);

protected:
    virtual void Initialize();

    bool _initialized = false;
};

}  // namespace bulwark
