#pragma once

#include <functional>
#include <memory>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace bulwark {

class GameObject;

// A handle to a tween (made by Tweens, TransformTweens or a Sequence). Copies refer to the
// same tween; a handle may outlive the running of its tween and then reports it inactive
// (and complete, if it completed).
// Settings are chained and take effect if made before the tween starts (the frame after it
// is created, or after its delay):
//   TransformTweens::Scale(t, Vector3::Zero(), 0.5f).SetDelay(2).SetLink(obj, LinkBehaviour::CompleteOnDisable);
class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenCore>& core) : core_(core) {}

    // Not killed, not completed (a tween waiting for its delay is active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of all loops, without the delay.
    float Duration() const;
    float Elapsed() const;

    // Stops the tween where it is; with `complete`, Complete() instead.
    void Kill(bool complete = false) const;
    // Jumps to the end value and runs the completion callback (once), then kills the tween.
    void Complete() const;
    void Pause() const;
    void Play() const;

    const Tween& SetEase(Ease ease) const;
    const Tween& SetEase(const AnimationCurve& curve) const;
    const Tween& SetDelay(float seconds) const;
    // Real-time tweens run at any time scale, even 0; scaled ones halt with the time.
    const Tween& SetUpdate(bool realtime) const;
    // -1 loops forever. Yoyo plays every other loop backwards.
    const Tween& SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value.
    const Tween& SetRelative(bool relative = true) const;
    const Tween& SetLink(GameObject& obj, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) const;
    // The key that Tweens::Kill(target) and Tweens::Complete(target) look for.
    const Tween& SetTarget(const void* target) const;

    const Tween& OnStart(std::function<void()> fn) const;
    const Tween& OnUpdate(std::function<void()> fn) const;
    const Tween& OnComplete(std::function<void()> fn) const;
    const Tween& OnKill(std::function<void()> fn) const;

    const std::shared_ptr<TweenCore>& Lock() const { return core_; }
    bool SameAs(const Tween& other) const { return Lock() == other.Lock(); }

private:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace bulwark
