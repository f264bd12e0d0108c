/*
 * Carries the calls on a handle over to the shared TweenCore; on an empty handle setters do
 * nothing and queries answer false or zero. Kill, Complete, Pause and Play first pass
 * Controllable, which turns away nested tweens. Delay, loops and relative mode are ignored without
 * a warning once the tween has started.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

namespace bulwark {

namespace {
// Nested tweens belong to their sequence: only the sequence is played, paused or stopped.
bool Controllable(const std::shared_ptr<TweenCore>& c) {
    if (!c) return false;
    if (c->parent) {
        Log::Warning("Tween: a tween inside a sequence is controlled through its sequence");
        return false;
    }
    return true;
}
}  // namespace

bool Tween::IsActive() const {
    const auto& c = Lock();
    return c && c->IsActive() && !c->IsComplete();
}

bool Tween::IsPlaying() const {
    const auto& c = Lock();
    // IsActive() comes first because it rules out a null core before paused is read. A tween
    // waiting for its delay counts as playing.
    return IsActive() && !c->paused;
}

bool Tween::IsComplete() const {
    const auto& c = Lock();
    return c && c->IsComplete();
}

float Tween::Duration() const {
    const auto& c = Lock();
    return c ? static_cast<float>(c->FullDuration()) : 0.0f;
}

float Tween::Elapsed() const {
    const auto& c = Lock();
    return c ? static_cast<float>(c->Position()) : 0.0f;
}

void Tween::Kill(bool complete) const {
    // A copy, not a reference: a callback run from here may reassign or destroy this handle, and
    // the core has to outlast the call.
    auto c = Lock();
    if (!Controllable(c)) return;
    if (complete) c->Complete();
    else c->Kill();
}

void Tween::Complete() const {
    auto c = Lock();
    if (Controllable(c)) c->Complete();
}

void Tween::Pause() const {
    auto c = Lock();
    if (Controllable(c)) c->paused = true;
}

void Tween::Play() const {
    auto c = Lock();
    if (Controllable(c)) c->paused = false;
}

const Tween& Tween::SetEase(Ease ease) const {
    if (const auto& c = Lock()) {
        c->ease = ease;
        // Drops a curve set earlier, so that the latest choice of ease is the one left.
        c->curve.reset();
    }
    return *this;
}

const Tween& Tween::SetEase(const AnimationCurve& curve) const {
    if (auto c = Lock()) c->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

const Tween& Tween::SetDelay(float seconds) const {
    // A nested tween is barred because its sequence has already worked the delay into the item's
    // start time.
    if (const auto& c = Lock(); c && !c->HasStarted() && !c->parent) c->delay = std::max(0.0f, seconds);
    return *this;
}

const Tween& Tween::SetUpdate(bool realtime) const {
    if (const auto& c = Lock()) c->realtime = realtime;
    return *this;
}

const Tween& Tween::SetLoops(int loops, LoopType type) const {
    if (const auto& c = Lock(); c && !c->HasStarted() && !c->parent) {
        // Any negative count becomes -1 and 0 becomes 1. Nested tweens are barred, as their full
        // length is already counted in the sequence's duration.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}

const Tween& Tween::SetRelative(bool relative) const {
    // Allowed on a nested tween, since it does not alter the length.
    if (const auto& c = Lock(); c && !c->HasStarted()) c->relative = relative;
    return *this;
}

const Tween& Tween::SetLink(GameObject& obj, LinkBehaviour behaviour) const {
    if (const auto& c = Lock()) {
        c->link = &obj;
        c->linkLife = obj.Life();
        c->linkBehaviour = behaviour;
    }
    return *this;
}

const Tween& Tween::SetTarget(const void* target) const {
    if (const auto& c = Lock()) {
        // A core held by a system is rekeyed there; writing the field alone would bypass the
        // system.
        if (c->system) c->system->Retarget(*c, target);
        else c->target = target;
    }
    return *this;
}

// Each event has one handler: setting it again replaces the earlier one, here and in the three
// setters below.
const Tween& Tween::OnStart(std::function<void()> fn) const {
    if (auto c = Lock()) c->onStart = std::move(fn);
    return *this;
}

const Tween& Tween::OnUpdate(std::function<void()> fn) const {
    if (auto c = Lock()) c->onUpdate = std::move(fn);
    return *this;
}

const Tween& Tween::OnComplete(std::function<void()> fn) const {
    if (auto c = Lock()) c->onComplete = std::move(fn);
    return *this;
}

const Tween& Tween::OnKill(std::function<void()> fn) const {
    if (auto c = Lock()) c->onKill = std::move(fn);
    return *this;
}

}  // namespace bulwark
