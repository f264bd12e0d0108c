#pragma once

#include "combat/DamageInfo.h"
#include "platform/core/Component.h"

namespace bulwark {

class DamageReciever;
class FieldSet;
class ParticleSystem;

// A burst beside the holder on every critical hit, on the attacker's side and raised.
class CritEffect : public Component {
public:
    // The holder is fetched from the same object on creation when the content leaves it empty.
    DamageReciever* _damageReciever = nullptr;
    ParticleSystem* _effect = nullptr;
    float _appearRadius = 1.0f;
    float _height = 1.0f;

    void Reflect(FieldSet& f);
    void Awake() override;

private:
    void OnDamaged(const DamageInfo& info);
};

}  // namespace bulwark
