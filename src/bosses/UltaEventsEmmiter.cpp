/*
 * Passes the ultimate clip's animation events on as component events, one method to one event, so
 * that attacks can subscribe without knowing about the clip.
 */
#include "bosses/UltaEventsEmmiter.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void UltaEventsEmmiter::UltaStart() { AttackStarted.Raise(); }
void UltaEventsEmmiter::UltaEnd() { AttackEnded.Raise(); }
void UltaEventsEmmiter::Attack() { Attacked.Raise(); }

BULWARK_COMPONENT(UltaEventsEmmiter)
BULWARK_ANIMATION_EVENT(UltaEventsEmmiter, UltaStart)
BULWARK_ANIMATION_EVENT(UltaEventsEmmiter, UltaEnd)
BULWARK_ANIMATION_EVENT(UltaEventsEmmiter, Attack)

}  // namespace bulwark
