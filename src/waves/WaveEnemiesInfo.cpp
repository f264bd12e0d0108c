/*
 * Exposes a wave row's fields to reflection, declaring 0 as the lowest value for the amount,
 * health, damage and coin reward.
 */
#include "waves/WaveEnemiesInfo.h"

#include "enemies/EnemyPool.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void WaveEnemiesInfo::Reflect(FieldSet& f) {
    f.Field("_enemyPool", _enemyPool);
    f.Field("_amount", _amount, FieldRange::AtLeast(0));
    f.Field("_health", _health, FieldRange::AtLeast(0));
    f.Field("_damage", _damage, FieldRange::AtLeast(0));
    f.Field("_coinsReward", _coinsReward, FieldRange::AtLeast(0));
}

}  // namespace bulwark
