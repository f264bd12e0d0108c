#pragma once

#include "combat/DamageInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/events/Callback.h"
#include "platform/events/Event.h"

namespace bulwark {

class Collider;
class DamageReciever;
class FieldSet;
struct Collision;

// A pooled projectile. Init starts it from where it stands along its forward direction; it
// deals its hit to the first receiver it touches (any contact ends it) or ends by itself
// after its lifetime, and goes back to its pool through OnDestroyed.
// The plain projectile glides in a straight line at constant speed.
class Ammo : public Component {
public:
    float _maxLifetime = 2;
    float _speed = 20;

    Event<> Collided;
    Callback<Ammo*> OnDestroyed;

    void Reflect(FieldSet& f);
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    virtual void Init(const DamageInfo& damageInfo, bool vibration);
    virtual void DestroySelf();
    void Attack(DamageReciever* damageReciever);

    const DamageInfo& CurrentDamageInfo() const { return _damageInfo; }
    bool VibrationOnAttack() const { return vibrationOnAttack; }
    bool IsFlying() const { return flying_; }

protected:
    void StoreHit(const DamageInfo& damageInfo, bool vibration);
    // Deactivates the projectile and hands it back to its pool.
    void ReturnToPool();
    virtual void OnContact(Collider& other);
    static DamageReciever* ReceiverOf(Collider& other);

    DamageInfo _damageInfo{nullptr, 0, 0};
    bool vibrationOnAttack = false;

private:
    // The flight, advanced every frame while the object is active (deactivation stops it).
    Vector3 flightStart_;
    Vector3 flightEnd_;
    float flightElapsed_ = 0;
    bool flying_ = false;
};

}  // namespace bulwark
