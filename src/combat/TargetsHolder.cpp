/*
 * Keeps the list of receivers in range from trigger callbacks: an enter adds, a stay re-tests
 * obstacles, and an exit or a death removes. _damageRecievers and tracked_ share indices, so every
 * insert and erase touches both and marks the collider index stale. Destroyed receivers are purged
 * before the list is read out or changed, because their pointers dangle.
 */
#include "combat/TargetsHolder.h"

#include <algorithm>
#include <functional>
#include <string>

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace bulwark {

// Purges on a const read, which is why the lists are mutable. The reference is to the live list,
// so a target that dies or leaves during a loop over it invalidates the iterators.
const std::vector<DamageReciever*>& TargetsHolder::DamageRecievers() const {
    DropDestroyed();
    return _damageRecievers;
}

void TargetsHolder::OnTriggerEnter(Collider& other) {
    if (DamageReciever* r = other.GetComponent<DamageReciever>()) AddTarget(r, &other);
}

void TargetsHolder::OnTriggerStay(Collider& other) {
    // Every stay of a crowded range runs this, every step: a listed receiver is found by the
    // collider it came in with, without looking up its components or walking the list.
    if (const size_t i = FindListedCollider(other); i < tracked_.size()) {
        // FindListedCollider returns live entries, so this pointer may be dereferenced. Testing
        // the mask first spares the call when nothing can hide a target.
        if (_obstacleLayerMask != 0 && HasObstacle(_damageRecievers[i])) ForgetTarget(_damageRecievers[i]);
        return;
    }
    DamageReciever* r = other.GetComponent<DamageReciever>();
    if (!r) return;
    // Listed through another collider of its object? An entry left by a destroyed receiver
    // whose address r now has does not count.
    bool listed = false;
    for (size_t i = 0; i < _damageRecievers.size() && !listed; ++i)
        listed = _damageRecievers[i] == r && tracked_[i].life.IsAlive();
    const bool hidden = HasObstacle(r);
    // A hidden target was taken off the list, so its stays come down this path until the ray is
    // clear; it then rejoins at the end of the list as a new arrival.
    if (listed && hidden)
        ForgetTarget(r);
    else if (!listed && !hidden)
        AddTarget(r, &other);
}

namespace {
// Orders by address, then by list index. std::less gives a total order even for unrelated
// pointers, which a plain < does not promise.
bool ByCollider(const std::pair<const Collider*, size_t>& a, const std::pair<const Collider*, size_t>& b) {
    if (a.first != b.first) return std::less<const Collider*>()(a.first, b.first);
    return a.second < b.second;
}
}  // namespace

size_t TargetsHolder::FindListedCollider(const Collider& other) const {
    // The size check alone is not enough: one departure plus one arrival leaves the sizes equal
    // while the indices have moved, and the stale flag catches that.
    if (byCollider_.size() != tracked_.size() || byColliderStale_) {
        // Rebuilt at most once a step in practice: only arrivals and departures change it.
        byCollider_.clear();
        for (size_t i = 0; i < tracked_.size(); ++i) byCollider_.emplace_back(tracked_[i].collider, i);
        std::sort(byCollider_.begin(), byCollider_.end(), ByCollider);
        byColliderStale_ = false;
    }
    // Index 0 sorts before any other entry of the same collider, so the search lands on the first
    // of them. The loop then skips dead entries, which can share an address with a newer collider.
    auto it = std::lower_bound(byCollider_.begin(), byCollider_.end(), std::make_pair(&other, size_t{0}), ByCollider);
    for (; it != byCollider_.end() && it->first == &other; ++it)
        if (tracked_[it->second].life.IsAlive()) return it->second;
    return tracked_.size();
}

void TargetsHolder::OnTriggerExit(Collider& other) {
    if (DamageReciever* r = other.GetComponent<DamageReciever>()) ForgetTarget(r);
}

// The event goes out before the lists are cleared, so listeners can still read the old targets,
// and it goes out even when there were none. Clearing tracked_ also ends the death subscriptions.
void TargetsHolder::OnDisable() {
    OnLastTargetLose.Invoke(nullptr);
    _damageRecievers.clear();
    tracked_.clear();
    byColliderStale_ = true;
}

void TargetsHolder::AddTarget(DamageReciever* damageReciever, const Collider* collider) {
    // Without this purge a destroyed leftover would count: with one in the list the new receiver
    // would make the size 2, and OnFirstTargetDetected would not be raised.
    DropDestroyed();
    _damageRecievers.push_back(damageReciever);
    byColliderStale_ = true;
    tracked_.push_back({damageReciever->Life(), collider,
                        Subscription::To(damageReciever->OnDied, this, &TargetsHolder::ForgetTarget)});
    if (_damageRecievers.size() == 1) OnFirstTargetDetected.Invoke(damageReciever);
}

// Shared end of exits, deaths and obstacles. A receiver no longer listed returns early, so an exit
// that follows a death raises nothing twice.
void TargetsHolder::ForgetTarget(DamageReciever* damageReciever) {
    DropDestroyed();
    auto it = std::find(_damageRecievers.begin(), _damageRecievers.end(), damageReciever);
    if (it == _damageRecievers.end()) return;
    byColliderStale_ = true;
    // The position comes from `it`, which the second erase invalidates, so tracked_ has to go
    // first. The events follow both erases and listeners see the list without the lost target.
    tracked_.erase(tracked_.begin() + (it - _damageRecievers.begin()));
    _damageRecievers.erase(it);
    OnTargetLose.Invoke(damageReciever);
    if (_damageRecievers.empty()) OnLastTargetLose.Invoke(damageReciever);
}

bool TargetsHolder::HasObstacle(const DamageReciever* target) const {
    if (_obstacleLayerMask == 0) return false;  // nothing can hide a target
    const Vector3 from = GetTransform().Position();
    const Vector3 towards = target->GetTransform().Position() - from;
    // The ray stops at the target's position, so a wall behind the target does not hide it.
    return Physics::Raycast(from, towards, towards.Magnitude(), _obstacleLayerMask).has_value();
}

void TargetsHolder::PrintTargets() const {
    std::string names;
    for (const DamageReciever* r : DamageRecievers()) {
        if (!names.empty()) names += ",";
        names += r->GetGameObject().Name();
    }
    Log::Info(names);
}

void TargetsHolder::DropDestroyed() const {
    // Going backwards keeps an erase from shifting entries that are still to be checked.
    for (size_t i = tracked_.size(); i-- > 0;)
        if (!tracked_[i].life.IsAlive()) {
            byColliderStale_ = true;
            tracked_.erase(tracked_.begin() + static_cast<std::ptrdiff_t>(i));
            _damageRecievers.erase(_damageRecievers.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

void TargetsHolder::Reflect(FieldSet& f) { f.Field("_obstacleLayerMask", _obstacleLayerMask); }

BULWARK_COMPONENT(TargetsHolder)

}  // namespace bulwark
