#include "combat/MelleAttackEvents.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void MelleAttackEvents::StartAttack() { AttackStarted.Raise(); }
void MelleAttackEvents::EndAttack() { AttackEnded.Raise(); }
void MelleAttackEvents::AlwaysCrit() { AlwaysCritStarted.Raise(); }
void MelleAttackEvents::DisableCrit() { DisabledCrit.Raise(); }

BULWARK_COMPONENT(MelleAttackEvents)

}  // namespace bulwark
