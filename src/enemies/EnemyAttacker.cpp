/*
 * Stores the target for the attackers built on this base; null clears it.
 */
#include "enemies/EnemyAttacker.h"

namespace bulwark {

void EnemyAttacker::Init(DamageReciever* newTarget) { target = newTarget; }

}  // namespace bulwark
