#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class ParticleSystem;
class Template;

// The burst an enemy leaves where it dies. The effect lives at the scene root so that it keeps
// playing after the enemy is deactivated.
class EnemyDeathEffect : public Component {
public:
    ParticleSystem* _effect = nullptr;
    float _upOffset = 1.0f;
    // Without an _effect: the burst is made from this template at the scene root on the first
    // death and kept, so enemies that have not died carry none.
    const Template* _effectTemplate = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

    void Play();

private:
    ParticleSystem* Effect();

    bool effectMade_ = false;
};

}  // namespace bulwark
