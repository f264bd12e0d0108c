/*
 * Exposes the coin figure of an enemy data asset to reflection.
 */
#include "enemies/EnemyInfo.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void EnemyInfo::Reflect(FieldSet& f) { f.Field("_coinsReward", _coinsReward); }

BULWARK_DATA_ASSET(EnemyInfo)

}  // namespace bulwark
