/*
 * Shows the wave number on a label and passes a press on to the wave controller. Without a
 * controller the label keeps its text and a press does nothing.
 */
#include "waves/StartWaveButton.h"

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/di/Container.h"
#include "platform/ui/Text.h"
#include "waves/WavesController.h"

namespace bulwark {

void StartWaveButton::Inject(Container& container) {
    if (!_wavesController) _wavesController = container.TryResolve<WavesController>();
}

void StartWaveButton::OnEnable() {
    if (_textField && _wavesController)
        _textField->SetText("START WAVE " + std::to_string(_wavesController->WaveNumber()));
}

void StartWaveButton::OnClick() {
    // BeginWave itself ignores the call while a wave is running, so repeated presses need no guard
    // here.
    if (_wavesController) _wavesController->BeginWave();
}

void StartWaveButton::Reflect(FieldSet& f) {
    f.Field("_textField", _textField);
    f.Field("_wavesController", _wavesController);
}

BULWARK_COMPONENT(StartWaveButton)
BULWARK_OPERATIONS(StartWaveButton, ops.Add("OnClick", &StartWaveButton::OnClick);)

}  // namespace bulwark
