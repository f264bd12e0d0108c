#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class EnemyController;
class EnemyMarker;
class FrameCanvasSize;
class FieldSet;
class RectTransform;
class Template;

// Gives every enemy a marker on the HUD canvas the moment the enemy object is made. Markers are
// never destroyed: a pooled enemy keeps its marker through all its lives.
class EnemyMarkersCreator : public Component {
public:
    RectTransform* _canvas = nullptr;
    const Template* _markerPrefab = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Awake() override;

    const std::vector<EnemyMarker*>& Markers() const { return _markers; }

private:
    void OnEnemySpawned(EnemyController* const& enemy);
    void CreateMarker(EnemyController& enemyController);

    std::vector<EnemyMarker*> _markers;
    std::shared_ptr<FrameCanvasSize> _canvasSize;  // read once a frame for all the markers
};

}  // namespace bulwark
