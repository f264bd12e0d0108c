#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace bulwark {

class DamageReciever;

// How an enemy attacks: the controller names the target, starts and stops the attack and sets
// the damage. Punching enemies and bosses implement it.
class EnemyAttacker : public Component {
public:
    virtual void Init(DamageReciever* newTarget);
    virtual void Attack() = 0;
    virtual void StopAttack() = 0;
    virtual void ChangeDamage(int32_t value) = 0;

    DamageReciever* Target() const { return target; }

protected:
    DamageReciever* target = nullptr;
};

}  // namespace bulwark
