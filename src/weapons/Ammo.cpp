#include "weapons/Ammo.h"

#include <algorithm>

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "services/VibrationController.h"

namespace bulwark {

void Ammo::StoreHit(const DamageInfo& damageInfo, bool vibration) {
    _damageInfo = damageInfo;
    vibrationOnAttack = vibration;
}

// The flight is a linear move over the lifetime, stepped here rather than by a tween so a
// shot allocates nothing once the pool is warm.
void Ammo::Init(const DamageInfo& damageInfo, bool vibration) {
    StoreHit(damageInfo, vibration);
    Transform& t = GetTransform();
    Tweens::Kill(&t);  // a move still running on the transform stops where it is
    flightStart_ = t.Position();
    flightEnd_ = flightStart_ + t.Forward() * (_speed * _maxLifetime);
    flightElapsed_ = 0;
    flying_ = true;
}

void Ammo::Update() {
    if (!flying_) return;
    flightElapsed_ += Time::DeltaTime();
    const float k = _maxLifetime > 0 ? std::min(flightElapsed_ / _maxLifetime, 1.0f) : 1.0f;
    GetTransform().SetPosition(flightStart_ + (flightEnd_ - flightStart_) * k);
    if (k >= 1) {
        flying_ = false;
        DestroySelf();
    }
}

void Ammo::OnTriggerEnter(Collider& other) { OnContact(other); }

void Ammo::OnContact(Collider& other) {
    if (DamageReciever* r = ReceiverOf(other)) Attack(r);
    DestroySelf();
    Collided.Raise();
}

DamageReciever* Ammo::ReceiverOf(Collider& other) { return other.GetComponent<DamageReciever>(); }

void Ammo::Attack(DamageReciever* damageReciever) {
    damageReciever->TakeDamage(_damageInfo);
    if (vibrationOnAttack) VibrationController::PlayDamagedVibration();
}

void Ammo::DestroySelf() { ReturnToPool(); }

void Ammo::ReturnToPool() {
    flying_ = false;
    GetGameObject().SetActive(false);
    OnDestroyed.Invoke(this);
}

void Ammo::Reflect(FieldSet& f) {
    f.Field("_maxLifetime", _maxLifetime);
    f.Field("_speed", _speed);
}

BULWARK_COMPONENT(Ammo)

}  // namespace bulwark
