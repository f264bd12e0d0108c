/*
 * Casts a ray from its object to the camera and swaps the shader and alpha of the obstacle it
 * meets. The check runs in a coroutine started on each activation. HideHits changes the obstacle
 * in _hit and lists its renderers; ShowHits restores them and clears _hit, so it has to run before
 * another obstacle is taken. Stored cameras, colliders and renderers can be destroyed between
 * checks, which is why each has a LifeWatch.
 */
#include "hud/AlwaysOnDisplay.h"

#include "hud/AlphaChanger.h"
#include "platform/camera/Camera.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routines/Waits.h"

namespace bulwark {

void AlwaysOnDisplay::Awake() {
    if (!_mainCamera) _mainCamera = Camera::Main();
    _cameraLife = _mainCamera ? _mainCamera->Life() : LifeWatch();
}

void AlwaysOnDisplay::TakeCamera() {
    _mainCamera = Camera::Main();
    _cameraLife = _mainCamera ? _mainCamera->Life() : LifeWatch();
}

void AlwaysOnDisplay::OnEnable() { StartCoroutine(UpdateVisibillity()); }

// The object going away (the hero's death) leaves nothing see-through behind it.
void AlwaysOnDisplay::OnDisable() { ShowHits(); }

Routine AlwaysOnDisplay::UpdateVisibillity() {
    for (;;) {
        // With the default of 10, ten frames pass before the first check and between later ones.
        for (int32_t i = 0; i < _checkEveryFramesAmount; ++i) co_await NextFrame{};
        OnVisibleStateChange();
        if (_checkEveryFramesAmount <= 0) co_await NextFrame{};  // never a check loop without a wait
    }
}

void AlwaysOnDisplay::OnVisibleStateChange() {
    if (!_mainCamera || !_cameraLife.IsAlive()) TakeCamera();
    if (!_mainCamera) return;
    const Vector3 from = GetTransform().Position();
    const Vector3 toCamera = _mainCamera->GetTransform().Position() - from;
    // The ray ends at the camera, so nothing behind it counts as an obstacle, and trigger
    // colliders are ignored.
    const std::optional<RaycastHit> hit =
        Physics::Raycast(from, toCamera, toCamera.Magnitude(), _layerMask, QueryTriggerInteraction::Ignore);
    if (!hit) {
        ShowHits();
        return;
    }
    // Transforms are compared, not colliders, so two colliders on one object count as the same
    // obstacle and its materials are not rewritten. The life check comes first because the old
    // collider may be gone.
    if (_hit && _hitLife.IsAlive() && &hit->collider->GetTransform() == &_hit->collider->GetTransform()) return;
    ShowHits();
    _hit = hit;
    _hitLife = hit->collider->Life();
    HideHits();
}

void AlwaysOnDisplay::ShowHits() {
    if (!_hit) return;
    for (size_t i = 0; i < _lastObstacleRenderers.size(); ++i) {
        // HideHits fills both lists in step, so one index serves both; a renderer destroyed since
        // then is skipped.
        if (!_rendererLives[i].IsAlive()) continue;
        AlphaChanger::ChangeShader(*_lastObstacleRenderers[i], _visibleShader);
        AlphaChanger::ChangeAlpha(*_lastObstacleRenderers[i], 255);
    }
    _hit.reset();
}

void AlwaysOnDisplay::HideHits() {
    if (!_hit || !_hitLife.IsAlive()) return;
    // Renderers below the collider's object are included, so an obstacle built of several parts
    // changes as a whole.
    _lastObstacleRenderers = _hit->collider->GetGameObject().GetComponentsInChildren<MeshRenderer>();
    _rendererLives.clear();
    for (MeshRenderer* r : _lastObstacleRenderers) {
        _rendererLives.push_back(r->Life());
        AlphaChanger::ChangeShader(*r, _invisibleShader);
        AlphaChanger::ChangeAlpha(*r, _opacity);
    }
}

void AlwaysOnDisplay::Reflect(FieldSet& f) {
    f.Field("_layerMask", _layerMask);
    f.Field("_visibleShader", _visibleShader);
    f.Field("_invisibleShader", _invisibleShader);
    f.Field("_opacity", _opacity, FieldRange::Between(0, 1));
    f.Field("_mainCamera", _mainCamera);
    f.Field("_checkEveryFramesAmount", _checkEveryFramesAmount, FieldRange::AtLeast(1));
}

BULWARK_COMPONENT(AlwaysOnDisplay)

}  // namespace bulwark
