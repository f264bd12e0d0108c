#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace bulwark {

class FieldSet;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body moved by the physics step: velocity, forces, gravity. It moves its object's transform;
// the solid colliders on the same object stop it at the first static solid collider they touch,
// where it rests until pushed again (or until what it rests on goes away). Kinematic bodies do
// not move by themselves.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;

    void OnEnable() override;
    void OnDisable() override;

    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v);
    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    bool IsResting() const { return resting_; }
    // The velocity it moved with in the last step (the velocity it hit something with).
    Vector3 StepVelocity() const { return stepVelocity_; }

    void Reflect(FieldSet& f);

private:
    friend class PhysicsWorld;

    void Wake() { resting_ = false; }
    float InverseMass() const { return mass > 0 ? 1.0f / mass : 0.0f; }

    PhysicsWorld* world_ = nullptr;
    Vector3 velocity_;
    Vector3 stepVelocity_;
    Vector3 acceleration_;  // forces of this step, per unit mass
    std::uint32_t restSlot_ = 0, restSerial_ = 0;
    bool resting_ = false;
};

}  // namespace bulwark
