#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/physics/RaycastHit.h"
#include "platform/routines/Routine.h"

namespace bulwark {

class Camera;
class FieldSet;
class MeshRenderer;

// Keeps its object in the camera's sight: every few frames it looks from the object to the
// camera and turns the first obstacle in between see-through, putting it back when the view
// clears or another obstacle takes its place.
class AlwaysOnDisplay : public Component {
public:
    int32_t _layerMask = 0;
    std::string _visibleShader = "Standard";
    std::string _invisibleShader = "SeeThrough";
    float _opacity = 0.5f;
    Camera* _mainCamera = nullptr;
    int32_t _checkEveryFramesAmount = 10;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The obstacle turned see-through now, if any.
    const Collider* Obstacle() const { return _hit ? _hit->collider : nullptr; }

private:
    Routine UpdateVisibillity();
    void OnVisibleStateChange();
    void ShowHits();
    void HideHits();
    void TakeCamera();

    std::vector<MeshRenderer*> _lastObstacleRenderers;
    std::vector<LifeWatch> _rendererLives;
    std::optional<RaycastHit> _hit;
    LifeWatch _hitLife;
    LifeWatch _cameraLife;
};

}  // namespace bulwark
