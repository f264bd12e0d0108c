#pragma once

#include "weapons/Ammo.h"

namespace bulwark {

class ParticleSystem;

// A glider whose trail lingers in the world after the hit. While the trail lingers the
// projectile stays active and keeps gliding; a further contact deals its hit again and raises
// Collided again, but the projectile goes back to its pool once, when its first ending is
// over, and no ending ever acts on a flight that began after it.
class ParticleAmmo : public Ammo {
public:
    ParticleSystem* _effect = nullptr;
    ParticleSystem* _sparcles = nullptr;
    float _effectDisableDelay = 0.5f;

    void Reflect(FieldSet& f);
    void Update() override;

    void Init(const DamageInfo& damageInfo, bool vibration) override;
    void DestroySelf() override;

    bool IsEnding() const { return ending_; }

private:
    void EndingCompleted();

    bool ending_ = false;
    float endingLeft_ = 0;
};

}  // namespace bulwark
