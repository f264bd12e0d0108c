/*
 * Writes the current wave onto a label and changes it when a boss appears. Awake records the
 * label's colour, and each activation prints the wave number and, for a BossWave, subscribes to
 * BossSpawned. The boss caption then stays until the next activation prints the common text again.
 */
#include "hud/CurrentWavePresenter.h"

#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/di/Container.h"
#include "platform/ui/Text.h"
#include "waves/BossWave.h"
#include "waves/WavesController.h"

namespace bulwark {

void CurrentWavePresenter::Inject(Container& container) {
    // A controller set in the scene wins over the container's.
    if (!_wavesController) _wavesController = container.TryResolve<WavesController>();
}

void CurrentWavePresenter::Awake() {
    // Kept because the boss caption overwrites the label's colour and PrintCommonWave has to bring
    // it back.
    if (_waveField) _defaultColor = _waveField->GetColor();
}

void CurrentWavePresenter::OnEnable() { PrintWave(); }

void CurrentWavePresenter::PrintWave() {
    BULWARK_GUARD(_waveField && _wavesController, "has no label or no WavesController");
    PrintCommonWave();
    // The cast gives null for another kind of wave and for no wave at all, so neither is
    // subscribed to.
    if (auto* boss = dynamic_cast<BossWave*>(_wavesController->CurrentWave())) {
        // Activated again during the same boss wave: listened to once, not once per activation.
        boss->BossSpawned.Remove(this, &CurrentWavePresenter::PrintBossFight);
        boss->BossSpawned.Add(this, &CurrentWavePresenter::PrintBossFight);
    }
}

void CurrentWavePresenter::PrintCommonWave() {
    _waveField->SetColor(_defaultColor);
    _waveField->SetText("WAVE " + std::to_string(_wavesController->WaveNumber()));
}

void CurrentWavePresenter::PrintBossFight() {
    // Runs from the wave's event, outside the guard in PrintWave, so the label is checked again.
    if (!_waveField) return;
    _waveField->SetColor(_bossWaveColor);
    _waveField->SetText(_bossWaveCaption);
}

void CurrentWavePresenter::Reflect(FieldSet& f) {
    f.Field("_waveField", _waveField);
    f.Field("_bossWaveColor", _bossWaveColor);
    f.Field("_bossWaveCaption", _bossWaveCaption);
    f.Field("_wavesController", _wavesController);
}

BULWARK_COMPONENT(CurrentWavePresenter)

}  // namespace bulwark
