/*
 * Passes the layer index given by an animation event on to the listeners of Shot.
 */
#include "weapons/ShootAttackEvents.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void ShootAttackEvents::Shoot(int32_t layer) { Shot.Raise(layer); }

BULWARK_COMPONENT(ShootAttackEvents)
BULWARK_ANIMATION_EVENT(ShootAttackEvents, Shoot)

}  // namespace bulwark
