#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/SystemPriority.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class Engine;
class TweenCore;

// Runs the tweens of one engine, after the animators and before the LateUpdates: scaled
// tweens by the frame's scaled time (they halt at time scale 0 and never run backwards),
// real-time ones by the unscaled time. A tween made during a frame starts counting from the
// next frame, so a 0.5 s tween takes 0.5 s of frames from the moment it was made.
// Before advancing a tween it checks its link and its target: a dead target or link kills it
// quietly, a deactivated link kills, completes or pauses it as asked.
class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    int Priority() const override { return SystemPriority::Tweens; }
    void TweenUpdate(float dt, float unscaledDt) override;
    // Ends the tweens that belong to the scene: all but those linked to, or animating, an
    // object that stays (DontDestroyOnLoad), so no tween outlives what it touches.
    void OnSceneUnloading(Scene& scene) override;

    // Takes a fresh tween into the running set.
    Tween Add(std::shared_ptr<TweenCore> tween);
    // Runs a finished value tween again from its start, as if it were made now, without
    // making a new one; it keeps its settings but none of its callbacks. False (and nothing
    // done) for a tween still running, a sequence or a nested tween.
    bool Restart(const Tween& tween);

    // Every running root tween whose target is `target`; returns how many.
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target);
    int KillAll(bool complete = false);
    int CountOf(const void* target) const;
    std::size_t ActiveCount() const;
    // Gives a listed tween another target (Tween::SetTarget).
    void Retarget(TweenCore& tween, const void* target);

    // The current engine's tween system.
    static TweenSystem& Current();

private:
    bool KeepRunning(TweenCore& t);
    int ForTarget(const void* target, bool all, bool complete);
    void Sweep();
    // Keeps entry i at `kept` (and counts it) while it runs, else drops it.
    void SweepOne(std::size_t i, std::size_t& kept);
    void List(const std::shared_ptr<TweenCore>& tween);
    void Unlist(TweenCore& tween);
    // Takes a finished root tween out of the running set at once, leaving its place empty.
    void TakeOut(TweenCore& tween);
    // The places in the running set of the root tweens of `target` that may run, in order.
    template <class F>
    void ForEachOf(const void* target, F&& f) const;

    Engine& engine_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> hits_;  // ForTarget's buffer, kept between calls
    // The target of each entry of the running set, side by side with it: a kill or count of one
    // target (a projectile started on every shot kills the moves of its transform) reads this
    // packed list rather than every tween.
    std::vector<const void*> targets_;
    bool collecting_ = false;
    int depth_ = 0;
};

}  // namespace bulwark
