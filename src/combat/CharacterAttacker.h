#pragma once

#include "combat/Attacker.h"
#include "platform/events/Event.h"

namespace bulwark {

class FieldSet;

// The plain attacker of enemies and similar characters.
class CharacterAttacker : public Attacker {
public:
    int32_t _damage = 20;

    Event<> Attacked;

    void Reflect(FieldSet& f);
    int32_t Damage() const override { return _damage; }
    void Attack(DamageReciever* damageReciever) override;
    void ChangeDamage(int32_t newDamage) override { _damage = newDamage; }
};

}  // namespace bulwark
