/*
 * Forwards static calls, arguments unchanged, to the PhysicsWorld of the current engine. The world
 * is looked up on each call and not kept, so calls follow a change of engine; input checks are
 * left to the world.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace bulwark {

namespace {
PhysicsWorld& World() { return Engine::Current().System<PhysicsWorld>(); }
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           std::int32_t layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::int32_t layerMask, QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() { World().SyncTransforms(); }
Vector3 Physics::Gravity() { return World().Gravity(); }
// MoveBody adds gravity only after its early return for resting bodies, so a body whose support is
// still registered stays put under the new value.
void Physics::SetGravity(const Vector3& g) { World().SetGravity(g); }

}  // namespace bulwark
