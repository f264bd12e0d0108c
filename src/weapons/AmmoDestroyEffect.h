#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class Ammo;
class FieldSet;
class GameObject;
class ParticleSystem;

// A projectile's hit effect: it leaves the projectile when it wakes, so it plays on in the
// world, and plays at the projectile's play point whenever the projectile collides.
class AmmoDestroyEffect : public Component {
public:
    Ammo* _ammo = nullptr;
    ParticleSystem* _effect = nullptr;
    GameObject* _playPoint = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

    void Play();
};

}  // namespace bulwark
