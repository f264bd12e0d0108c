/*
 * Turns trigger-stay reports into alternating activation and deactivation events.
 */
#include "foundation/InteractableArea.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void InteractableArea::OnTriggerStay(Collider&) {
    // Flipped before raising, so handlers reading IsActivated see the new state. Two colliders
    // inside flip it twice per physics step.
    _isActivated = !_isActivated;
    if (_isActivated)
        ActivationActions.Raise();
    else
        DeactivationActions.Raise();
}

void InteractableArea::Activate() {
    _isActivated = true;
    ActivationActions.Raise();
}

void InteractableArea::Deactivate() {
    _isActivated = false;
    DeactivationActions.Raise();
}

void InteractableArea::Reflect(FieldSet& f) {
    f.Field("ActivationActions", ActivationActions);
    f.Field("DeactivationActions", DeactivationActions);
}

BULWARK_COMPONENT(InteractableArea)

}  // namespace bulwark
