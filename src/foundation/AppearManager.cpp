/*
 * Base for animated showing and hiding that only makes sure Initialize has run, whichever of
 * Awake, Enable or Disable comes first.
 */
#include "foundation/AppearManager.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void AppearManager::Reflect(FieldSet& f) {
    f.Field("_appearingCurve", _appearingCurve);
    f.Field("_appearingDuration", _appearingDuration, FieldRange::AtLeast(0));
    f.Field("_disappearingCurve", _disappearingCurve);
    f.Field("_disappearingDuration", _disappearingDuration, FieldRange::AtLeast(0));
}

void AppearManager::Awake() {
    if (!_initialized) Initialize();
}

void AppearManager::Enable(float) {
    // The delay is unused here; waiting and animating are left to derived classes.
    if (!_initialized) Initialize();
}

void AppearManager::Disable(float) {
    if (!_initialized) Initialize();
}

// An override must also set the flag, or it will run again.
void AppearManager::Initialize() { _initialized = true; }

BULWARK_ABSTRACT_COMPONENT(AppearManager)

}  // namespace bulwark
