/*
 * Links a body to the colliders on its object and to the physics world while it is enabled, and
 * turns pushes into velocity or acceleration. Setting the velocity or adding force also wakes a
 * resting body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace bulwark {

void Rigidbody::OnEnable() {
    for (Collider* c : GetGameObject().GetComponents<Collider>()) c->body_ = this;
    world_ = &GetScene().GetEngine().System<PhysicsWorld>();
    world_->Register(*this);
}

void Rigidbody::OnDisable() {
    // Clears just the links that still point here, so a collider tied to another body keeps it.
    for (Collider* c : GetGameObject().GetComponents<Collider>())
        if (c->body_ == this) c->body_ = nullptr;
    if (world_) world_->Unregister(*this);
    world_ = nullptr;
    resting_ = false;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    Wake();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        // With mass 2, a force of 10 adds 5; with a mass of 0 or less it adds nothing.
        case ForceMode::Force: acceleration_ += force * InverseMass(); break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: velocity_ += force * InverseMass(); break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
    Wake();
}

void Rigidbody::Reflect(FieldSet& f) {
    f.Field("mass", mass, FieldRange::Above(0));
    f.Field("drag", drag, FieldRange::AtLeast(0));
    f.Field("useGravity", useGravity);
    f.Field("isKinematic", isKinematic);
}

BULWARK_COMPONENT(Rigidbody)

}  // namespace bulwark
