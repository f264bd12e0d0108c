#pragma once

#include "combat/DamageInfo.h"
#include "platform/core/Component.h"

namespace bulwark {

class DamageReciever;
class FieldSet;
class ParticleSystem;
class Template;

// A burst beside the holder on every critical hit, on the attacker's side and raised.
class CritEffect : public Component {
public:
    // The holder is fetched from the same object on creation when the content leaves it empty.
    DamageReciever* _damageReciever = nullptr;
    ParticleSystem* _effect = nullptr;
    // Without an _effect: the burst is made from this template under the holder on its first
    // crit and kept.
    const Template* _effectTemplate = nullptr;
    float _appearRadius = 1.0f;
    float _height = 1.0f;

    void Reflect(FieldSet& f);
    void Awake() override;

private:
    void OnDamaged(const DamageInfo& info);
    ParticleSystem* Effect();

    bool effectMade_ = false;
};

}  // namespace bulwark
