#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class DamageReciever;

// Base of everything that deals damage.
class Attacker : public Component {
public:
    // The attacker's current base damage.
    virtual int32_t Damage() const = 0;
    // Deals one hit to the receiver.
    virtual void Attack(DamageReciever* damageReciever) = 0;
    virtual void StopAttack() {}
    virtual void ChangeDamage(int32_t /*newDamage*/) {}
};

using AttackerEvent = Event<Attacker*>;

}  // namespace bulwark
