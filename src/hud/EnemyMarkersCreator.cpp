/*
 * Listens for spawned enemies from Awake on and answers each with a marker made from the template
 * under the canvas. CreateMarker then ties the marker to its enemy through Init, handing over the
 * one canvas size reader that the markers share, and keeps it in the list that Markers returns.
 */
#include "hud/EnemyMarkersCreator.h"

#include "enemies/EnemyController.h"
#include "hud/EnemyMarker.h"
#include "hud/FrameCanvasSize.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

void EnemyMarkersCreator::Awake() { Subscribe(EnemyController::Spawned, &EnemyMarkersCreator::OnEnemySpawned); }

void EnemyMarkersCreator::OnEnemySpawned(EnemyController* const& enemy) {
    if (enemy) CreateMarker(*enemy);
}

void EnemyMarkersCreator::CreateMarker(EnemyController& enemyController) {
    BULWARK_GUARD(_canvas && _markerPrefab, "has no canvas or no marker template");
    GameObject& made = GetScene().Instantiate(*_markerPrefab, &_canvas->GetGameObject());
    EnemyMarker* marker = made.GetComponent<EnemyMarker>();
    BULWARK_GUARD(marker, "has a marker template without an EnemyMarker");
    // Made with the first marker, and again if _canvas has been pointed elsewhere since; markers
    // made earlier keep the reader they were given, as they share its ownership.
    if (!_canvasSize || _canvasSize->Canvas() != _canvas) _canvasSize = std::make_shared<FrameCanvasSize>(_canvas);
    marker->Init(*_canvas, enemyController, _canvasSize);
    _markers.push_back(marker);
}

void EnemyMarkersCreator::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!_canvas) problems.push_back({"_canvas", "expected the HUD canvas's rectangle, got null"});
    if (!_markerPrefab) problems.push_back({"_markerPrefab", "expected a marker template, got null"});
}

void EnemyMarkersCreator::Reflect(FieldSet& f) {
    f.Field("_canvas", _canvas);
    f.Field("_markerPrefab", _markerPrefab);
}

BULWARK_COMPONENT(EnemyMarkersCreator)

}  // namespace bulwark
