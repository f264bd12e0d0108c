/*
 * Ties the visibility of its own object to the level's wave progress and turns a press into
 * finishing the level. The controller comes from the reflected field or, when that is unset, from
 * the container. It has to be there before Awake, which reads the progress once and then listens
 * for the change.
 */
#include "waves/NextLevelButton.h"

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "waves/LevelLoader.h"
#include "waves/LevelLoaderSO.h"
#include "waves/WavesController.h"

namespace bulwark {

void NextLevelButton::Inject(Container& container) {
    if (!_wavesController) _wavesController = container.TryResolve<WavesController>();
}

void NextLevelButton::Awake() {
    if (!_wavesController) {
        Log::Error("NextLevelButton " + GetGameObject().Path() + " has no _wavesController");
        return;
    }
    // The saved wave index may already equal the wave count on load, and the button must then show
    // without waiting for the event.
    GetGameObject().SetActive(_wavesController->IsWavesCompleted());
    _wavesController->WavesCompleted.Add(this, &NextLevelButton::Show);
}

void NextLevelButton::Show() { GetGameObject().SetActive(true); }

// A second press before the next scene is in would complete a second level.
void NextLevelButton::NextLevel() {
    if (_done) return;
    _done = true;
    if (_levelLoaderSO) _levelLoaderSO->CompleteCurrentLevel();
    if (_levelLoader) _levelLoader->LoadLevel();
}

void NextLevelButton::Reflect(FieldSet& f) {
    f.Field("_wavesController", _wavesController);
    f.Field("_levelLoaderSO", _levelLoaderSO);
    f.Field("_levelLoader", _levelLoader);
}

BULWARK_COMPONENT(NextLevelButton)
BULWARK_OPERATIONS(NextLevelButton, ops.Add("NextLevel", &NextLevelButton::NextLevel);)

}  // namespace bulwark
