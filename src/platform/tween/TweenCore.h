#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/LifeToken.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace bulwark {

class GameObject;
class SequenceCore;
class TweenSystem;

// What a tween linked to an object does when that object goes away. Destroying the object
// always kills the tween.
enum class LinkBehaviour {
    KillOnDestroy,
    KillOnDisable,
    CompleteOnDisable,  // jumps to the end (completion runs) when the object is deactivated
    PauseOnDisable,     // waits while the object is inactive, goes on when it is active again
};

enum class LoopType { Restart, Yoyo };

// The state and timing shared by every tween (value tweens and sequences). Handles (Tween)
// hold it weakly; the TweenSystem or a parent sequence owns it.
class TweenCore {
public:
    using Action = std::function<void()>;

    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings (set before the tween starts).
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve;  // when set, used instead of `ease`
    bool realtime = false;
    bool relative = false;
    bool paused = false;
    Action onStart, onUpdate, onComplete, onKill;

    // What the tween animates, for killing or completing every tween of a target. A target that
    // has a life is watched: the tween dies quietly with it. Once the tween is running, change
    // it through Tween::SetTarget, which keeps its system's index of targets.
    const void* target = nullptr;
    LifeWatch targetLife;
    GameObject* targetObject = nullptr;  // the object a transform or component target is on
    GameObject* link = nullptr;
    LifeWatch linkLife;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;

    std::uint64_t createdFrame = 0;
    SequenceCore* parent = nullptr;
    bool listed = false;     // in its TweenSystem's running set (until swept out)
    std::size_t slot = 0;    // its place there, while listed
    TweenSystem* system = nullptr;  // the one that lists it, while listed

    bool IsActive() const { return !killed_; }
    bool IsComplete() const { return completed_; }
    bool HasStarted() const { return started_; }
    double Position() const { return position_; }
    double FullDuration() const;  // all loops, not the delay; infinite when looping forever
    virtual bool IsSequence() const { return false; }

    // Root tweens: the system advances them by the frame's delta.
    void Advance(double dt);
    // Jumps to the end of the last loop (runs completion once) and kills the tween.
    void Complete();
    // Stops where it is: no completion. The value stays.
    void Kill();
    // Kills without any callback (its target is gone).
    void Drop();
    // Frees the callbacks of a finished tween (they may hold handles to it).
    virtual void ReleaseCallbacks();
    // Makes a finished value tween fresh again: it starts over (reading its start value anew)
    // with the settings it had. Sequences and nested tweens cannot be rewound.
    bool Rewind();

    // Nested tweens: their sequence places them at a local time (delay already counted).
    void GotoNested(double localTime);
    void ResetNested();

    float EasedProgress(float t) const;

protected:
    virtual void Startup() {}
    // `loopTime` in [0, duration] within loop `loop`.
    virtual void Render(double loopTime, int loop) = 0;

private:
    void Goto(double position, bool autoKill);
    void EnsureStarted();

    double delayElapsed_ = 0;
    double position_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
};

}  // namespace bulwark
