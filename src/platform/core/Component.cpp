/*
 * Switches components on and off, passes their coroutines to the engine's scheduler and manages
 * the subscriptions they keep. Routine ids and kept subscriptions live in a block made on first
 * use, so code that only looks or removes tests for the block instead of creating it.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {

// Ends the life token here too, for a component freed without passing through the engine's destroy
// step.
Component::~Component() { life_.Kill(); }

const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A component that is destroyed, not yet awoken or on an inactive object changes its flag
    // only; no activation or deactivation runs.
    if (destroyed_ || !awoken_ || !gameObject_->ActiveInHierarchy()) return;
    if (enabled)
        gameObject_->ActivateComponent(*this);
    else
        gameObject_->DeactivateComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return GetScene().GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (!HasRoutines()) return;
    GetScene().GetEngine().Routines().Stop(*this, handle);
}

void Component::StopAllCoroutines() {
    if (!HasRoutines()) return;
    GetScene().GetEngine().Routines().StopAll(*this);
}

void Component::Keep(Subscription s, bool whileEnabled) {
    // Drop the ones whose lists are gone, so a component that subscribes on every enable to
    // short-lived senders keeps a short list.
    auto& kept = Extras().subscriptions;
    std::erase_if(kept, [](const KeptSubscription& k) { return !k.subscription.Active(); });
    kept.push_back({std::move(s), whileEnabled});
}

void Component::DropSubscriptions(bool whileEnabledOnly) {
    if (!extras_ || extras_->subscriptions.empty()) return;
    auto& kept = extras_->subscriptions;
    if (!whileEnabledOnly) {
        // The list is moved out first, so code that runs while the subscriptions end finds the
        // member list empty and not half cleared.
        auto all = std::move(kept);
        kept.clear();
        return;  // `all` resets each one as it goes
    }
    std::erase_if(kept, [](const KeptSubscription& k) { return k.whileEnabled; });
}

void Component::DetachRoutine(std::uint64_t id) {
    if (!extras_) return;
    auto& routines = extras_->routines;
    auto it = std::find(routines.begin(), routines.end(), id);
    // An id that is no longer listed is ignored.
    if (it != routines.end()) routines.erase(it);
}

Component::Extra& Component::Extras() {
    if (!extras_) extras_ = std::make_unique<Extra>();
    return *extras_;
}

}  // namespace bulwark
