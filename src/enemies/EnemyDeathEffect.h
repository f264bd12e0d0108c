#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class ParticleSystem;

// The burst an enemy leaves where it dies. The effect lives at the scene root so that it keeps
// playing after the enemy is deactivated.
class EnemyDeathEffect : public Component {
public:
    ParticleSystem* _effect = nullptr;
    float _upOffset = 1.0f;

    void Reflect(FieldSet& f);
    void Awake() override;

    void Play();
};

}  // namespace bulwark
