/*
 * Relays animation events to code: each handler raises its matching event at the moment the clip
 * calls it. No state is kept, so starts and ends are not paired or checked here.
 */
#include "combat/MelleAttackEvents.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void MelleAttackEvents::StartAttack() { AttackStarted.Raise(); }
void MelleAttackEvents::EndAttack() { AttackEnded.Raise(); }
void MelleAttackEvents::AlwaysCrit() { AlwaysCritStarted.Raise(); }
void MelleAttackEvents::DisableCrit() { DisabledCrit.Raise(); }

BULWARK_COMPONENT(MelleAttackEvents)
BULWARK_ANIMATION_EVENT(MelleAttackEvents, StartAttack)
BULWARK_ANIMATION_EVENT(MelleAttackEvents, EndAttack)
BULWARK_ANIMATION_EVENT(MelleAttackEvents, AlwaysCrit)
BULWARK_ANIMATION_EVENT(MelleAttackEvents, DisableCrit)

}  // namespace bulwark
