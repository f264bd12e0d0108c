#pragma once

#include "castle/BuildingUpgradeEffect.h"

namespace bulwark {

class FieldSet;
class ParticleSystem;

// The upgrade swell with particles, which stay where they were placed (they leave the
// building on creation, so the swell does not scale them).
class BuildingUpgradeEffectWithVFX : public BuildingUpgradeEffect {
public:
    ParticleSystem* _effect = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;
    void Play() override;
};

}  // namespace bulwark
