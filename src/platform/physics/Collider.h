#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/WorldShape.h"

namespace bulwark {

class FieldSet;
class PhysicsWorld;
class Rigidbody;

// A volume the physics world sees while the collider is enabled and its object active.
// Triggers report OnTriggerEnter/Stay/Exit; solid colliders stop rigid bodies and report
// OnCollisionEnter/Exit. The object's layer decides which other colliders it meets.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;
    // Off: the trigger's pairs report no OnTriggerStay to either side, only enters and exits;
    // for a crowded volume whose owner has nothing to do while something stays.
    bool reportsStays = true;

    void OnEnable() override;
    void OnDisable() override;

    // The shape where the object is now (not where the last physics step saw it).
    WorldShape ComputeWorldShape() const;
    Bounds ComputeWorldBounds() const { return ComputeWorldShape().ComputeBounds(); }
    // The shape for a given placement of the object.
    virtual WorldShape ShapeAt(const WorldPose& pose) const = 0;

    // The live Rigidbody on the same object, if any.
    Rigidbody* AttachedRigidbody() const { return body_; }
    bool IsRegistered() const { return world_ != nullptr; }

    void Reflect(FieldSet& f);

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::uint32_t slot_ = UINT32_MAX;
};

}  // namespace bulwark
