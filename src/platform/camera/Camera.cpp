/*
 * Converts points between world, viewport and pixel space for a perspective camera, and keeps the
 * camera listed with the camera system while it is enabled. World to viewport goes through a
 * CameraView held in mutable members and rebuilt when its inputs change; the way back and the rays
 * are computed straight from the transform and lens. The pixel versions scale by the screen size
 * and leave the projection to the viewport ones. State and ApplyState carry placement and lens to
 * and from a camera brain's blending.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/camera/CameraSystem.h"
#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/ui/ScreenSystem.h"

namespace bulwark {

void Camera::Reflect(FieldSet& f) {
    f.Field("fieldOfView", fieldOfView);
    f.Field("nearClipPlane", nearClipPlane);
    f.Field("farClipPlane", farClipPlane);
    f.Field("backgroundColor", backgroundColor);
}

void Camera::Awake() { GetScene().GetEngine().System<ScreenSystem>(); }

void Camera::OnEnable() { GetScene().GetEngine().System<CameraSystem>().Add(*this); }

// FindSystem may give null, in which case there is no list to leave.
void Camera::OnDisable() {
    if (auto* cameras = GetScene().GetEngine().FindSystem<CameraSystem>()) cameras->Remove(*this);
}

Vector2 Camera::ScreenSize() const {
    const ScreenSystem& screen = GetScene().GetEngine().System<ScreenSystem>();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

float Camera::Aspect() const {
    const Vector2 size = ScreenSize();
    return size.x / size.y;
}

float Camera::TanHalfFov() const { return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad); }

CameraState Camera::State() const {
    return CameraState::Of(GetTransform(), fieldOfView, nearClipPlane, farClipPlane);
}

void Camera::ApplyState(const CameraState& state) {
    GetTransform().SetPosition(state.position);
    GetTransform().SetRotation(state.rotation);
    fieldOfView = state.fieldOfView;
    nearClipPlane = state.nearClipPlane;
    farClipPlane = state.farClipPlane;
}

// Returns a reference to the one stored view, which a later rebuild overwrites: copy it to keep an
// older view.
const CameraView& Camera::View() const {
    const Transform& t = GetTransform();
    const std::uint32_t stamp = t.WorldStamp();
    const Vector2 screen = ScreenSize();
    // viewKnown_ covers the first call, when the initial keys could match by chance. The clip
    // planes are not compared because nothing in CameraView derives from them.
    if (viewKnown_ && stamp == viewStamp_ && fieldOfView == viewFov_ && screen == viewScreen_) return view_;
    view_.position = t.Position();
    view_.inverseRotation = Quaternion::Inverse(t.Rotation());
    view_.facing = Quaternion::LookRotation(t.Forward(), Vector3::Up());
    view_.tanHalfFov = TanHalfFov();
    view_.aspect = screen.x / screen.y;
    viewStamp_ = stamp;
    viewFov_ = fieldOfView;
    viewScreen_ = screen;
    viewKnown_ = true;
    return view_;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float h = TanHalfFov();
    // Undoes the projection at depth z. With a 60 degree field of view h is about 0.577, so
    // viewport (1, 0.5) at depth 10 and aspect 2 gives local x = 1 * 0.577 * 2 * 10, about 11.5,
    // and y = 0.
    const Vector3 local{(viewport.x * 2 - 1) * h * Aspect() * viewport.z, (viewport.y * 2 - 1) * h * viewport.z,
                        viewport.z};
    return GetTransform().Position() + GetTransform().TransformDirection(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Vector2 size = ScreenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Vector2 size = ScreenSize();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const float h = TanHalfFov();
    const Vector3 local{(viewport.x * 2 - 1) * h * Aspect(), (viewport.y * 2 - 1) * h, 1};
    const Vector3 through = GetTransform().TransformDirection(local);
    // The local z of 1 makes `through` span one unit of depth, so scaling it by nearClipPlane
    // starts the ray on the near plane even off-centre. It must not be normalized before that; Ray
    // does so for the direction.
    return Ray(GetTransform().Position() + through * nearClipPlane, through);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

Camera* Camera::Main() {
    auto* cameras = Engine::Current().FindSystem<CameraSystem>();
    return cameras ? cameras->Main() : nullptr;
}

BULWARK_COMPONENT(Camera)

}  // namespace bulwark
