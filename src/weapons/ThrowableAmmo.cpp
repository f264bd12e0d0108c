/*
 * Throws a projectile with a single impulse and ends it by contact or by a countdown, whichever
 * comes first. Init stores the hit, pushes the body and starts the count; both endings go through
 * DestroySelf, which stops the count and the body before the return to the pool.
 */
#include "weapons/ThrowableAmmo.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace bulwark {

void ThrowableAmmo::Awake() { _rigidbody = GetComponent<Rigidbody>(); }

void ThrowableAmmo::Init(const DamageInfo& damageInfo, bool vibration) {
    StoreHit(damageInfo, vibration);
    // The direction is read here, so the projectile must be placed and turned before Init, as
    // ShootWeapon does.
    if (_rigidbody) _rigidbody->AddForce(GetTransform().Forward() * _speed, ForceMode::Impulse);
    lifetimeLeft_ = _maxLifetime;
    counting_ = true;
}

void ThrowableAmmo::Update() {
    if (!counting_) return;
    lifetimeLeft_ -= Time::DeltaTime();
    if (lifetimeLeft_ <= 1e-6f) {
        counting_ = false;
        DestroySelf();
    }
}

void ThrowableAmmo::OnCollisionEnter(const Collision& collision) {
    if (collision.collider) OnContact(*collision.collider);
}

void ThrowableAmmo::OnContact(Collider& other) {
    if (!GetGameObject().ActiveInHierarchy()) return;  // already ended in this step
    if (DamageReciever* r = ReceiverOf(other)) Attack(r);
    Log::Info(GetGameObject().Name() + " collided " + other.GetGameObject().Name());
    DestroySelf();
    // Raised after the return to the pool; the lifetime ending in Update calls DestroySelf without
    // it.
    Collided.Raise();
}

void ThrowableAmmo::DestroySelf() {
    counting_ = false;
    if (_rigidbody) _rigidbody->SetVelocity(Vector3::Zero());
    ReturnToPool();
}

BULWARK_COMPONENT(ThrowableAmmo)

}  // namespace bulwark
