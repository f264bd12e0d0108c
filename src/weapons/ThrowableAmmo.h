#pragma once

#include "weapons/Ammo.h"

namespace bulwark {

class Rigidbody;

// A projectile thrown by an impulse (forward × speed) that flies under physics. It ends on
// its first contact or after its lifetime, its velocity zeroed, so it starts from rest when
// it is handed out again.
class ThrowableAmmo : public Ammo {
public:
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    void Init(const DamageInfo& damageInfo, bool vibration) override;
    void DestroySelf() override;

protected:
    void OnContact(Collider& other) override;

private:
    Rigidbody* _rigidbody = nullptr;
    // The lifetime count, kept here rather than in a routine so a throw allocates nothing.
    float lifetimeLeft_ = 0;
    bool counting_ = false;
};

}  // namespace bulwark
