/*
 * Ties a collider's enabled life to the physics world: enabling looks up the live body and
 * registers, disabling unregisters and forgets the body.
 */
#include "platform/physics/Collider.h"

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace bulwark {

void Collider::OnEnable() {
    body_ = nullptr;
    // With several live bodies the last one wins; with none, body_ stays null.
    for (Rigidbody* b : GetGameObject().GetComponents<Rigidbody>())
        if (b->IsActiveAndEnabled()) body_ = b;
    GetScene().GetEngine().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
    body_ = nullptr;
}

WorldShape Collider::ComputeWorldShape() const { return ShapeAt(WorldPose::Of(GetTransform())); }

void Collider::Reflect(FieldSet& f) {
    f.Field("isTrigger", isTrigger);
    f.Field("center", center);
    f.Field("reportsStays", reportsStays);
}

BULWARK_ABSTRACT_COMPONENT(Collider)

}  // namespace bulwark
