#pragma once

#include <memory>

#include "foundation/AppearManager.h"
#include "foundation/CustomCoroutine.h"
#include "platform/core/Vector3.h"

namespace bulwark {

// Shows its object by growing it to its authored scale and hides it by shrinking it to
// `_disappearedScale` (then, by default, deactivating it), in real time, so it animates also
// while the game is paused.
class ScaleManager : public AppearManager {
public:
    Vector3 _disappearedScale = Vector3::Zero();
    bool _disableWhenDisappear = true;

    void Reflect(FieldSet& f);

    void Enable(float delay) override;
    void Disable(float delay) override;

protected:
    void Initialize() override;

private:
    using ScalingRoutine = CustomCoroutine<Vector3, AnimationCurve, float, float, bool>;

    Routine Scaling(Vector3 finalScale, AnimationCurve curve, float duration, float delay, bool disableWhenFinish);

    Vector3 _defaultScale;
    float _defaultSqrDifference = 0;
    std::unique_ptr<ScalingRoutine> _scaling;
};

}  // namespace bulwark
