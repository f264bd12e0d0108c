/*
 * Deals one hit of fixed damage, raising Attacked only after the receiver has handled it,
 * including any death it causes.
 */
#include "combat/CharacterAttacker.h"

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void CharacterAttacker::Attack(DamageReciever* damageReciever) {
    damageReciever->TakeDamage(DamageInfo(this, _damage, 0));
    Attacked.Raise();
}

void CharacterAttacker::Reflect(FieldSet& f) { f.Field("_damage", _damage, FieldRange::AtLeast(0)); }

BULWARK_COMPONENT(CharacterAttacker)

}  // namespace bulwark
