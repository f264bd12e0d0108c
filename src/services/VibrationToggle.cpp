/*
 * Shows the vibration choice as one of two sprites and flips it on request. It keeps no copy of
 * the choice: Start and Toggle both end in ShowState, which asks VibrationController again.
 */
#include "services/VibrationToggle.h"

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "services/VibrationController.h"

namespace bulwark {

void VibrationToggle::Reflect(FieldSet& f) {
    f.Field("_stateImage", _stateImage);
    f.Field("_enabledSprite", _enabledSprite);
    f.Field("_disabledSprite", _disabledSprite);
}

void VibrationToggle::Start() { ShowState(); }

void VibrationToggle::Toggle() {
    VibrationController::Toggle();
    ShowState();
}

void VibrationToggle::ShowState() {
    // Asked before the image check, so the stored choice is loaded even when there is no image to
    // show it.
    const bool enabled = VibrationController::IsEnabled();
    if (!_stateImage) {
        Log::Error("VibrationToggle on '" + GetGameObject().Path() + "' has no state image");
        return;
    }
    _stateImage->sprite = enabled ? _enabledSprite : _disabledSprite;
}

BULWARK_COMPONENT(VibrationToggle)
BULWARK_OPERATIONS(VibrationToggle, ops.Add("Toggle", &VibrationToggle::Toggle);)

}  // namespace bulwark
