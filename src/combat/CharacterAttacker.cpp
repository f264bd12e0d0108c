#include "combat/CharacterAttacker.h"

#include "combat/DamageReciever.h"

namespace bulwark {

void CharacterAttacker::Attack(DamageReciever* damageReciever) {
    damageReciever->TakeDamage(DamageInfo(this, _damage, 0));
    Attacked.Raise();
}

}  // namespace bulwark
