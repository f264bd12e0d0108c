/*
 * Scales a model between zero and its normal size, activating it before it grows and deactivating
 * it once it has shrunk.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class FieldSet;
class GameObject;

// Grows the visible model in and shrinks it away.
class ModelController : public Component {
public:
    GameObject* _model = nullptr;
    float _appearDuration = 0.3f;
    AnimationCurve _ease = AnimationCurve::Linear(0, 0, 1, 1);

    void Reflect(FieldSet& f);
    void Awake() override;

    void Show();
    void Hide();

    const Vector3& NormalModelScale() const { return _normalModelScale; }

private:
    void StopAppearing();
    void ReleaseFinished();

    // Read from the model in Awake; Show zeroes the scale and grows back to this.
    Vector3 _normalModelScale = Vector3::One();
    // Holds the current grow or shrink, killed before the next one starts.
    Tween _appearTweener;
};

}  // namespace bulwark
