#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenCore.h"

namespace bulwark {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

TweenSystem::~TweenSystem() {
    for (const auto& t : tweens_)
        if (t) {
            t->listed = false;  // a handle may outlive this engine
            t->system = nullptr;
        }
}

TweenSystem& TweenSystem::Current() { return Engine::Current().System<TweenSystem>(); }

Tween TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    tween->createdFrame = engine_.GetTime().frameCount;
    List(tween);
    return Tween(tween);
}

void TweenSystem::List(const std::shared_ptr<TweenCore>& tween) {
    tween->listed = true;
    tween->system = this;
    tween->slot = tweens_.size();
    tweens_.push_back(tween);
    targets_.push_back(tween->target);
}

void TweenSystem::Unlist(TweenCore& tween) {
    tween.listed = false;
    tween.system = nullptr;
}

void TweenSystem::Retarget(TweenCore& tween, const void* target) {
    tween.target = target;
    if (tween.listed && tween.system == this) targets_[tween.slot] = target;
}

template <class F>
void TweenSystem::ForEachOf(const void* target, F&& f) const {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i] == target) {
            const std::shared_ptr<TweenCore>& t = tweens_[i];
            if (t && t->IsActive() && !t->parent) f(t);
        }
}

bool TweenSystem::Restart(const Tween& tween) {
    const std::shared_ptr<TweenCore>& core = tween.Lock();
    if (core && core->listed && core->system != this) return false;  // another engine's
    if (!core || !core->Rewind()) return false;
    core->ReleaseCallbacks();  // whether or not it was swept: a rerun starts without them
    core->createdFrame = engine_.GetTime().frameCount;
    // To the end of the running set, as if made now: of two tweens of one value, the newer
    // one is applied last. Finished during this update, it may not have been swept yet: its
    // old place is left empty.
    if (core->listed) {
        tweens_[core->slot] = nullptr;
        targets_[core->slot] = nullptr;
    }
    List(core);
    return true;
}

bool TweenSystem::KeepRunning(TweenCore& t) {
    if (t.targetLife.Watches() && !t.targetLife.IsAlive()) {
        t.Drop();
        return false;
    }
    if (!t.linkLife.Watches()) return true;
    if (!t.linkLife.IsAlive()) {
        t.Kill();
        return false;
    }
    if (t.link->ActiveInHierarchy()) return true;
    switch (t.linkBehaviour) {
    case LinkBehaviour::KillOnDestroy: return true;
    case LinkBehaviour::KillOnDisable: t.Kill(); return false;
    case LinkBehaviour::CompleteOnDisable: t.Complete(); return false;
    case LinkBehaviour::PauseOnDisable: return false;
    }
    return true;
}

void TweenSystem::TweenUpdate(float dt, float unscaledDt) {
    const std::uint64_t frame = engine_.GetTime().frameCount;
    const double scaled = std::max(0.0f, dt);
    // Finished tweens leave the set in the same pass: a sweep of its own would walk it again.
    const bool sweep = depth_ == 0;
    ++depth_;
    std::size_t kept = 0;
    // By index: callbacks may start new tweens, which join at the end.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore* t = tweens_[i].get();
        if (t && t->IsActive() && !t->parent && KeepRunning(*t)) {
            double step = t->createdFrame == frame ? 0.0 : (t->realtime ? unscaledDt : scaled);
            t->Advance(step);
        }
        if (sweep) SweepOne(i, kept);
    }
    if (sweep) {
        tweens_.resize(kept);
        targets_.resize(kept);
    }
    --depth_;
}

void TweenSystem::OnSceneUnloading(Scene& scene) {
    auto staysOutside = [&scene](const LifeWatch& life, GameObject* obj) {
        return obj && life.IsAlive() && &obj->GetScene() != &scene;
    };
    for (const auto& t : tweens_) {
        if (!t || !t->IsActive() || t->parent) continue;
        if (staysOutside(t->linkLife, t->link) || staysOutside(t->targetLife, t->targetObject)) continue;
        t->Drop();
    }
    Sweep();
}

void TweenSystem::Sweep() {
    if (depth_ > 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) SweepOne(i, kept);
    tweens_.resize(kept);
    targets_.resize(kept);
}

void TweenSystem::SweepOne(std::size_t i, std::size_t& kept) {
    std::shared_ptr<TweenCore>& t = tweens_[i];
    if (!t) return;  // restarted: it moved to the end
    // A nested tween's sequence owns it now.
    if (!t->parent && t->IsActive()) {
        t->slot = kept;
        if (kept != i) {
            tweens_[kept] = std::move(t);
            targets_[kept] = targets_[i];
        }
        ++kept;
        return;
    }
    if (!t->parent) t->ReleaseCallbacks();
    Unlist(*t);
    t = nullptr;
}

int TweenSystem::ForTarget(const void* target, bool all, bool complete) {
    // Collected first: completing one tween may start or kill others. The outermost call
    // collects into a buffer kept between calls; a call made from a callback uses its own.
    std::vector<std::shared_ptr<TweenCore>> nested;
    std::vector<std::shared_ptr<TweenCore>>& hits = collecting_ ? nested : hits_;
    const bool outermost = !collecting_;
    collecting_ = true;
    hits.clear();
    if (all) {
        for (const auto& t : tweens_)
            if (t && t->IsActive() && !t->parent) hits.push_back(t);
    } else {
        ForEachOf(target, [&hits](const std::shared_ptr<TweenCore>& t) { hits.push_back(t); });
    }
    // Nothing found, nothing to sweep: a kill of a target without tweens costs one read of the list.
    if (hits.empty()) {
        if (outermost) collecting_ = false;
        return 0;
    }
    for (const auto& t : hits) {
        if (complete) t->Complete();
        else t->Kill();
    }
    const int count = static_cast<int>(hits.size());
    // Only what this call ended leaves the running set now (its places left empty for the
    // next update to close), not a walk of the whole set: a building shakes on every blow.
    if (depth_ == 0)
        for (const auto& t : hits)
            if (t->listed && t->system == this && !t->IsActive()) TakeOut(*t);
    hits.clear();  // holds no tween alive
    if (outermost) collecting_ = false;
    return count;
}

void TweenSystem::TakeOut(TweenCore& t) {
    const std::size_t slot = t.slot;
    t.ReleaseCallbacks();
    Unlist(t);
    targets_[slot] = nullptr;
    tweens_[slot] = nullptr;  // may free t
}

int TweenSystem::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return ForTarget(target, false, complete);
}

int TweenSystem::Complete(const void* target) { return Kill(target, true); }

int TweenSystem::KillAll(bool complete) { return ForTarget(nullptr, true, complete); }

int TweenSystem::CountOf(const void* target) const {
    int n = 0;
    ForEachOf(target, [&n](const std::shared_ptr<TweenCore>&) { ++n; });
    return n;
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& t : tweens_)
        if (t && t->IsActive() && !t->parent) ++n;
    return n;
}

}  // namespace bulwark

