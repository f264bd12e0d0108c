/*
 * Turns trigger entries and exits into plain events, without saying which collider caused them.
 */
#include "foundation/InteractableCollision.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void InteractableCollision::OnTriggerEnter(Collider&) { _triggerEnter.Raise(); }
void InteractableCollision::OnTriggerExit(Collider&) { _triggerExit.Raise(); }

BULWARK_COMPONENT(InteractableCollision)

}  // namespace bulwark
