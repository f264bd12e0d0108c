#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/events/Callback.h"
#include "platform/events/Subscription.h"

namespace bulwark {

class Collider;
class DamageReciever;
class FieldSet;

// A range volume that keeps the live receivers inside it that no obstacle hides, oldest first,
// and tells when the first arrives, when any leaves and when the last leaves.
class TargetsHolder : public Component {
public:
    // Layers whose colliders hide a target from the holder.
    int32_t _obstacleLayerMask = 0;

    Callback<DamageReciever*> OnFirstTargetDetected;
    // With no target (nullptr) when the holder is deactivated.
    Callback<DamageReciever*> OnLastTargetLose;
    Callback<DamageReciever*> OnTargetLose;

    const std::vector<DamageReciever*>& DamageRecievers() const;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

    void Reflect(FieldSet& f);

private:
    void AddTarget(DamageReciever* damageReciever, const Collider* collider);
    // The listed entry that came in with this collider, or the list's size.
    size_t FindListedCollider(const Collider& other) const;
    void ForgetTarget(DamageReciever* damageReciever);
    bool HasObstacle(const DamageReciever* target) const;
    void PrintTargets() const;
    // Receivers destroyed without dying leave no dangling entry behind.
    void DropDestroyed() const;

    // One listed receiver's life and its single death listener (taken out when it leaves).
    struct Tracked {
        LifeWatch life;
        const Collider* collider;  // the one it came in with; only compared
        Subscription died;
    };

    mutable std::vector<DamageReciever*> _damageRecievers;
    mutable std::vector<Tracked> tracked_;  // parallel to _damageRecievers
    // The listed entries by collider, for the stays; rebuilt after the list changed.
    mutable std::vector<std::pair<const Collider*, size_t>> byCollider_;
    mutable bool byColliderStale_ = true;
};

}  // namespace bulwark
