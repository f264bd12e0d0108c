/*
 * Switches the scene between the play HUDs and the end canvas, starting with the HUDs. Any
 * reference left null is skipped.
 */
#include "waves/CanvasesManager.h"

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "waves/GameOverCanvas.h"

namespace bulwark {

void CanvasesManager::Start() { ShowGameplay(); }

void CanvasesManager::ShowGameplay() {
    // Only hides the canvas: its record of having ended stays, so a later win or loss in this
    // scene opens no new panel.
    if (_gameOver) _gameOver->GetGameObject().SetActive(false);
    if (_gameplay) _gameplay->SetActive(true);
    if (_common) _common->SetActive(true);
}

void CanvasesManager::ShowGameOver() {
    if (_gameOver) {
        // The canvas is switched on before Lose, so it is already active when its timer or panel
        // animation starts.
        _gameOver->GetGameObject().SetActive(true);
        _gameOver->Lose();
    }
    HideHuds();
}

void CanvasesManager::ShowLevelComplete() {
    if (_gameOver) {
        _gameOver->GetGameObject().SetActive(true);
        _gameOver->Win();
    }
    HideHuds();
}

void CanvasesManager::HideHuds() {
    if (_gameplay) _gameplay->SetActive(false);
    if (_common) _common->SetActive(false);
}

void CanvasesManager::Reflect(FieldSet& f) {
    f.Field("_gameOver", _gameOver);
    f.Field("_gameplay", _gameplay);
    f.Field("_common", _common);
}

BULWARK_COMPONENT(CanvasesManager)
BULWARK_OPERATIONS(CanvasesManager, ops.Add("ShowGameOver", &CanvasesManager::ShowGameOver);
                   ops.Add("ShowLevelComplete", &CanvasesManager::ShowLevelComplete);
                   ops.Add("ShowGameplay", &CanvasesManager::ShowGameplay);)

}  // namespace bulwark
