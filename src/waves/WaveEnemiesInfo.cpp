#include "waves/WaveEnemiesInfo.h"

#include "enemies/EnemyPool.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void WaveEnemiesInfo::Reflect(FieldSet& f) {
    f.Field("_enemyPool", _enemyPool);
    f.Field("_amount", _amount);
    f.Field("_health", _health);
    f.Field("_damage", _damage);
    f.Field("_coinsReward", _coinsReward);
}

}  // namespace bulwark
