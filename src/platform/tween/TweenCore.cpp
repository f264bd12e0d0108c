/*
 * Turns elapsed time into a position across all loops, and that position into a loop index and a
 * time within the loop, which the subclass draws in Render. Root tweens enter through Advance and
 * nested ones through GotoNested; both meet in Goto, which starts the tween on first use and fires
 * its callbacks.
 */
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace bulwark {
namespace {
// Frames of 1/60 s summed in floats land a hair short of round durations.
constexpr double kEndTolerance = 1e-6;
}  // namespace

double TweenCore::FullDuration() const {
    // An endless tween of zero duration falls through to a total of 0, so its first step ends it.
    if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(1, loops);
}

float TweenCore::EasedProgress(float t) const {
    if (curve) return curve->Evaluate(t);
    return Evaluate(ease, t);
}

void TweenCore::EnsureStarted() {
    if (started_) return;
    started_ = true;
    Startup();
    if (onStart) onStart();
}

void TweenCore::Advance(double dt) {
    if (killed_ || paused) return;
    if (delayElapsed_ < delay) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay - kEndTolerance) return;
        // What is left of the step after the delay goes into the tween: with a delay of 0.5 and
        // 0.49 elapsed, a step of 0.02 leaves 0.01.
        dt = delayElapsed_ - delay;
        delayElapsed_ = delay;
    }
    Goto(position_ + dt, true);
}

void TweenCore::Goto(double position, bool autoKill) {
    EnsureStarted();
    // Startup or onStart may have killed the tween.
    if (killed_) return;
    const double total = FullDuration();
    const bool end = position >= total - kEndTolerance;
    if (end) position = total;
    position_ = position;

    int loop = 0;
    double loopTime = 0;
    // The end is handled apart because dividing would run over: three loops of 2 s at position 6
    // would give loop 3 at time 0, not loop 2 at time 2.
    if (end) {
        loop = std::max(1, loops) - 1;
        loopTime = duration;
    } else if (duration > 0) {
        loop = static_cast<int>(std::floor(position / duration));
        loopTime = position - loop * static_cast<double>(duration);
    }
    Render(loopTime, std::max(0, loop));
    if (onUpdate) onUpdate();
    if (!end || completed_) return;
    // Set before the callback, so a Complete call made inside onComplete returns at once.
    completed_ = true;
    if (onComplete) onComplete();
    if (autoKill) Kill();
}

void TweenCore::Complete() {
    if (killed_ || completed_ || parent) return;
    delayElapsed_ = delay;
    const double total = FullDuration();
    if (!std::isinf(total)) {
        Goto(total, true);
        return;
    }
    // An endless loop ends at the end of its current cycle.
    EnsureStarted();
    if (killed_) return;
    // An infinite total implies duration above 0, so the division holds: position 2.5 with
    // duration 1 ends loop 2.
    Render(duration, static_cast<int>(std::floor(position_ / duration)));
    if (onUpdate) onUpdate();
    completed_ = true;
    if (onComplete) onComplete();
    Kill();
}

void TweenCore::Kill() {
    if (killed_) return;
    killed_ = true;
    // Moved out first: the callback may restart this tween and give it new callbacks.
    if (Action kill = std::move(onKill)) kill();
}

void TweenCore::Drop() { killed_ = true; }

void TweenCore::ReleaseCallbacks() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

bool TweenCore::Rewind() {
    if (!killed_ || parent || IsSequence()) return false;
    delayElapsed_ = 0;
    position_ = 0;
    started_ = completed_ = killed_ = false;
    return true;
}

void TweenCore::GotoNested(double localTime) {
    if (completed_) return;
    Goto(std::max(0.0, localTime), false);
}

void TweenCore::ResetNested() {
    // started_ stays set, so a replay keeps the start value already read and does not fire onStart
    // again.
    completed_ = false;
    position_ = 0;
}

}  // namespace bulwark
