/*
 * Registers Emmit as an animation event whose whole effect is to raise Invoked for its listeners.
 */
#include "player/AnimationEventEmmiter.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void AnimationEventEmmiter::Emmit() { Invoked.Raise(); }

BULWARK_COMPONENT(AnimationEventEmmiter)
BULWARK_ANIMATION_EVENT(AnimationEventEmmiter, Emmit)

}  // namespace bulwark
