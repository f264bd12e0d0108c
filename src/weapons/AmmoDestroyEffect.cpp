/*
 * Plays a particle effect in answer to a projectile's Collided event, which Awake subscribes to.
 */
#include "weapons/AmmoDestroyEffect.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/Ammo.h"

namespace bulwark {

void AmmoDestroyEffect::Awake() {
    if (_ammo) _ammo->Collided.Add(this, &AmmoDestroyEffect::Play);
    // As a child of the projectile this object would be switched off with it on the return to the
    // pool.
    GetGameObject().SetParent(nullptr);
}

void AmmoDestroyEffect::Play() {
    if (!_effect) return;
    // Without a play point the effect plays where it already stands.
    if (_playPoint) _effect->GetTransform().SetPosition(_playPoint->GetTransform().Position());
    _effect->Play();
}

void AmmoDestroyEffect::Reflect(FieldSet& f) {
    f.Field("_ammo", _ammo);
    f.Field("_effect", _effect);
    f.Field("_playPoint", _playPoint);
}

BULWARK_COMPONENT(AmmoDestroyEffect)

}  // namespace bulwark
