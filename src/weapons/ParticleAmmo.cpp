#include "weapons/ParticleAmmo.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {

void ParticleAmmo::Init(const DamageInfo& damageInfo, bool vibration) {
    // A new flight: whatever ending the last one left behind is void.
    ending_ = false;
    Ammo::Init(damageInfo, vibration);
}

void ParticleAmmo::DestroySelf() {
    if (_effect) _effect->GetGameObject().SetParent(nullptr);
    if (_sparcles) _sparcles->Stop();
    Collided.Raise();
    // Only the first ending of a flight counts the delay; later ones end no later than it.
    if (!ending_) {
        ending_ = true;
        endingLeft_ = _effectDisableDelay;
    }
}

void ParticleAmmo::Update() {
    Ammo::Update();
    if (!ending_) return;
    endingLeft_ -= Time::DeltaTime();
    if (endingLeft_ <= 1e-6f) EndingCompleted();
}

void ParticleAmmo::EndingCompleted() {
    ending_ = false;
    if (_effect) {
        _effect->Stop();
        Transform& trail = _effect->GetTransform();
        trail.SetParent(&GetTransform());
        trail.SetLocalPosition(Vector3::Zero());
        trail.SetLocalRotation(Quaternion::Identity());
    }
    ReturnToPool();
}

void ParticleAmmo::Reflect(FieldSet& f) {
    Ammo::Reflect(f);
    f.Field("_effect", _effect);
    f.Field("_sparcles", _sparcles);
    f.Field("_effectDisableDelay", _effectDisableDelay);
}

BULWARK_COMPONENT(ParticleAmmo)

}  // namespace bulwark
