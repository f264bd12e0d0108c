/*
 * Forwards the two footfall animation events to listeners: each handler raises its own event, so
 * left and right steps can be told apart.
 */
#include "player/MoveEventsEmmiter.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void MoveEventsEmmiter::LeftStepRaise() { LeftStep.Raise(); }
void MoveEventsEmmiter::RightStepRaise() { RightStep.Raise(); }

BULWARK_COMPONENT(MoveEventsEmmiter)
BULWARK_ANIMATION_EVENT(MoveEventsEmmiter, LeftStepRaise)
BULWARK_ANIMATION_EVENT(MoveEventsEmmiter, RightStepRaise)

}  // namespace bulwark
