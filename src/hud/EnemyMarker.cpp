#include "hud/EnemyMarker.h"

#include <algorithm>

#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "hud/FrameCanvasSize.h"
#include "platform/camera/Camera.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

void EnemyMarker::Init(RectTransform& canvas, EnemyController& target, std::shared_ptr<FrameCanvasSize> canvasSize) {
    _rect = GetComponent<RectTransform>();
    _camera = Camera::Main();
    _cameraLife = _camera ? _camera->Life() : LifeWatch();
    _canvas = &canvas;
    _canvasSize = canvasSize ? std::move(canvasSize) : std::make_shared<FrameCanvasSize>(&canvas);
    _target = &target;
    _targetLife = target.Life();
    const Rect size = canvas.GetRect();
    _center = {size.width * 0.5f, size.height * 0.5f, 0};
    _placed.reset();
    if (DamageReciever* health = target.DamageReciever()) Subscribe(health->Died, &EnemyMarker::OnTargetDied);
    Subscribe(target.OnReborned, &EnemyMarker::OnTargetReborned);
    // Its one tween is made here, with the marker, so that showing and hiding in the fight
    // only run it again.
    if (!_scaleTween.IsActive()) _scaleTween = TransformTweens::Scale(GetTransform(), GetTransform().LocalScale(), 0);
}

Camera* EnemyMarker::MainCamera() const {
    if (!_camera || !_cameraLife.IsAlive()) {
        _camera = Camera::Main();
        _cameraLife = _camera ? _camera->Life() : LifeWatch();
    }
    return _camera;
}

Vector2 EnemyMarker::CanvasSize() const { return _canvasSize ? _canvasSize->Get() : Vector2{0, 0}; }

Vector3 EnemyMarker::GetTargetScreenPoint() const { return ScreenPoint(CanvasSize()); }
bool EnemyMarker::IsVisible(const Vector3& point) const { return IsVisible(point, CanvasSize()); }
Vector3 EnemyMarker::GetClampedScreenPosition(const Vector3& screenPoint) const {
    return ClampedPosition(screenPoint, CanvasSize());
}

Vector3 EnemyMarker::ScreenPoint(Vector2 canvas) const {
    Camera* camera = MainCamera();
    if (!camera || !_target) return _center;
    const Vector3 v = camera->View().WorldToViewportPoint(_target->GetTransform().Position());
    const Vector3 p{v.x * canvas.x, v.y * canvas.y, v.z};
    // Behind the camera the projection flips: mirrored, the point lies on the enemy's side.
    return v.z < 0 ? p * -1.0f : p;
}

bool EnemyMarker::IsVisible(const Vector3& point, Vector2 canvas) {
    return point.x > 0 && point.x < canvas.x && point.y > 0 && point.y < canvas.y;
}

Vector3 EnemyMarker::ClampedPosition(const Vector3& screenPoint, Vector2 canvas) const {
    // A canvas narrower than two borders keeps the marker at the border it starts from.
    const float right = std::max(_border, canvas.x - _border);
    const float top = std::max(_border, canvas.y - _border);
    return {std::clamp(screenPoint.x, _border, right), std::clamp(screenPoint.y, _border, top), 0};
}

void EnemyMarker::LateUpdate() {
    if (_pointer && _markerImage && _pointer->Enabled() != _markerImage->Enabled())
        _pointer->SetEnabled(_markerImage->Enabled());
    if (!_isTargetAlive || !_target || !_targetLife.IsAlive() || !_rect) return;
    const Vector2 canvas = CanvasSize();
    const Vector3 p = ScreenPoint(canvas);
    _isVisible = IsVisible(p, canvas);
    if (!_isVisible) {
        if (_isVisibleOld) Show();
        Place(p, canvas);
    } else if (!_isVisibleOld) {
        Hide();
    }
    _isVisibleOld = _isVisible;
    _hasUpdated = true;
}

// An enemy standing still off screen (most of a siege's crowd) leaves its marker where the
// last frame put it: placed again only when the point, the canvas, the marker's own
// placement or its layout fields changed since.
void EnemyMarker::Place(const Vector3& p, Vector2 canvas) {
    const Placed now{p, canvas, _border, _pointerDistance, GetTransform().WorldStamp()};
    if (_placed && *_placed == now) return;
    _rect->anchoredPosition3D = ClampedPosition(p, canvas);
    const Vector3 up = (p - _center).Normalized();
    if (up != Vector3::Zero()) GetTransform().SetRotation(Quaternion::FromToRotation(Vector3::Up(), up));
    PlacePointer(up);
    _placed = now;
    _placed->stamp = GetTransform().WorldStamp();
}

void EnemyMarker::PlacePointer(const Vector3& up) {
    if (!_pointer) return;
    RectTransform* rect = _pointer->GetRectTransform();
    const Vector3 flat = Vector3(up.x, up.y, 0).Normalized();
    if (rect) rect->anchoredPosition3D = flat * _pointerDistance;
}

void EnemyMarker::Show() {
    GetTransform().SetLocalScale(Vector3::Zero());
    if (_markerImage) _markerImage->SetEnabled(true);
    _isVisible = false;
    ScaleTo(Vector3::One(), _showDuration, _showEase);
}

void EnemyMarker::Hide() {
    _isVisible = true;
    _markerImageLife = _markerImage ? _markerImage->Life() : LifeWatch();
    ScaleTo(Vector3::One() * _hidePunchPower, _hideDuration, _hideEase);
    _scaleTween.OnComplete([this] { OnHidden(); });
}

void EnemyMarker::OnDestroy() {
    if (_scaleTween.IsActive()) _scaleTween.Kill();  // its completion calls back into the marker
}

void EnemyMarker::ScaleTo(const Vector3& scale, float duration, Ease ease) {
    if (_scaleTween.IsActive()) _scaleTween.Kill();
    if (!Tweens::Restart(_scaleTween, scale, duration)) _scaleTween = TransformTweens::Scale(GetTransform(), scale, duration);
    _scaleTween.SetEase(ease);
}

void EnemyMarker::OnHidden() {
    if (_markerImage && _markerImageLife.IsAlive()) _markerImage->SetEnabled(false);
}

void EnemyMarker::OnTargetDied(Attacker* const&) {
    Hide();
    _isTargetAlive = false;
}

void EnemyMarker::OnTargetReborned(EnemyController* const&) {
    // A pool hands a new enemy out (its first life) before its marker's first frame: that frame
    // still treats the marker as never hidden, or a marker of an enemy on screen would stay
    // shown where it was made.
    if (_hasUpdated) _isVisibleOld = true;
    _isTargetAlive = true;
}

void EnemyMarker::Reflect(FieldSet& f) {
    f.Field("_markerImage", _markerImage);
    f.Field("_border", _border, FieldRange::AtLeast(0));
    f.Field("_showDuration", _showDuration, FieldRange::AtLeast(0));
    f.Field("_showEase", _showEase);
    f.Field("_hideDuration", _hideDuration, FieldRange::AtLeast(0));
    f.Field("_hidePunchPower", _hidePunchPower);
    f.Field("_hideEase", _hideEase);
    f.Field("_pointer", _pointer);
    f.Field("_pointerDistance", _pointerDistance);
}

BULWARK_COMPONENT(EnemyMarker)

}  // namespace bulwark
