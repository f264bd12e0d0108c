#include "combat/CritAttacker.h"

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/Random.h"
#include "platform/core/SafeInt.h"

namespace bulwark {

void CritAttacker::Attack(DamageReciever* damageReciever) {
    float v = Random::Value();
    // An interval below 1 would divide by zero; it counts as 1 (every attack a crit).
    int32_t interval = _guaranteedCritAfterAttack < 1 ? 1 : _guaranteedCritAfterAttack;
    bool crit = _attackedTimes % interval == 0 || v <= _critChance;
    // A crit from this attacker is told apart by its offset of 1; the crit flag stays false.
    DamageInfo hit = crit ? DamageInfo(this, SafeInt::FromReal(_critDamageIncrease * static_cast<float>(_damage)), 1)
                          : DamageInfo(this, _damage, 0);
    damageReciever->TakeDamage(hit);
    ++_attackedTimes;
}

void CritAttacker::Reflect(FieldSet& f) {
    f.Field("_damage", _damage, FieldRange::AtLeast(0));
    f.Field("_critChance", _critChance, FieldRange::Between(0, 1));
    f.Field("_critDamageIncrease", _critDamageIncrease, FieldRange::AtLeast(0));
    f.Field("_guaranteedCritAfterAttack", _guaranteedCritAfterAttack, FieldRange::AtLeast(0));
}

BULWARK_COMPONENT(CritAttacker)

}  // namespace bulwark
