/*
 * Animates an object's local scale between the one it was authored with and a hidden one.
 * Initialize records the authored scale; Enable and Disable then hand a target, curve, duration
 * and delay to the shared _scaling routine, whose body is Scaling. That body starts from whatever
 * scale the object has when the delay ends, so a hide begun halfway through a show shrinks from
 * the size reached.
 */
#include "foundation/ScaleManager.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/routines/Waits.h"

namespace bulwark {

void ScaleManager::Reflect(FieldSet& f) {
    AppearManager::Reflect(f);
    f.Field("_disappearedScale", _disappearedScale);
    f.Field("_disableWhenDisappear", _disableWhenDisappear);
}

void ScaleManager::Initialize() {
    AppearManager::Initialize();
    _scaling = std::make_unique<ScalingRoutine>(
        this, [this](Vector3 finalScale, AnimationCurve curve, float duration, float delay, bool disable) {
            return Scaling(finalScale, std::move(curve), duration, delay, disable);
        });
    Transform& t = GetTransform();
    // Must be read before the hidden scale is written below, or the shown size would be lost.
    _defaultScale = t.LocalScale();
    if (!GetGameObject().ActiveSelf()) t.SetLocalScale(_disappearedScale);
    _defaultSqrDifference = (_defaultScale - _disappearedScale).SqrMagnitude();
}

void ScaleManager::Enable(float delay) {
    AppearManager::Enable(delay);
    GameObject& obj = GetGameObject();
    if (!obj.ActiveSelf()) {
        // Shrunk before activation so it does not flash at its old size. An object that is already
        // active keeps its scale and grows from there.
        GetTransform().SetLocalScale(_disappearedScale);
        obj.SetActive(true);
    }
    _scaling->Start(_defaultScale, _appearingCurve, _appearingDuration, delay, false);
}

void ScaleManager::Disable(float delay) {
    AppearManager::Disable(delay);
    // An inactive parent is enough to skip the animation; the object's scale and own active flag
    // then stay as they are.
    if (!GetGameObject().ActiveInHierarchy()) return;
    _scaling->Start(_disappearedScale, _disappearingCurve, _disappearingDuration, delay, _disableWhenDisappear);
}

Routine ScaleManager::Scaling(Vector3 finalScale, AnimationCurve curve, float duration, float delay,
                              bool disableWhenFinish) {
    co_await WaitForSecondsRealtime{delay};
    Transform& t = GetTransform();
    const Vector3 start = t.LocalScale();
    const float d = (finalScale - start).SqrMagnitude();
    if (d == 0) co_return;  // already there: nothing moves, nothing is deactivated
    // A partial show or hide takes the share of the full duration that its squared distance
    // is of the full one; with no full distance (authored scale = hidden scale) the full duration.
    if (_defaultSqrDifference > 0) duration = duration * d / _defaultSqrDifference;
    float timer = 0;
    float ratio = 0;
    do {
        timer += Time::UnscaledDeltaTime();
        // A duration of zero gives a ratio of 1 at once: one pass, and no division by zero.
        ratio = duration > 0 ? timer / duration : 1.0f;
        t.SetLocalScale(start + (finalScale - start) * curve.Evaluate(ratio));  // not clamped: curves may overshoot
        co_await NextFrame{};
    } while (ratio < 1);
    // The last ratio can pass 1 and the curve need not end at 1, so the exact target is set here.
    t.SetLocalScale(finalScale);
    if (disableWhenFinish) GetGameObject().SetActive(false);
}

BULWARK_COMPONENT(ScaleManager)

}  // namespace bulwark
