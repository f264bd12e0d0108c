#pragma once

#include <cstdint>

#include "platform/camera/CameraState.h"
#include "platform/camera/CameraView.h"
#include "platform/camera/Ray.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace bulwark {

class FieldSet;

// A perspective camera at its object's world position and rotation, looking along its forward
// (+z), with the screen's aspect ratio. Viewport points run from (0, 0) at the bottom-left to
// (1, 1) at the top-right of the view; their z is the depth in world units along the camera's
// forward, negative for points behind it (whose x and y come out mirrored through the centre).
// Screen points are viewport points in pixels.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    void Reflect(FieldSet& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Width over height of the screen.
    float Aspect() const;
    CameraState State() const;
    void ApplyState(const CameraState& state);

    Vector3 WorldToViewportPoint(const Vector3& world) const { return View().WorldToViewportPoint(world); }
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z of the point is its depth in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(Vector2 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when
    // there is none.
    static Camera* Main();

    // The camera's view as it is now; kept between calls until the camera moves or turns, its
    // field of view changes or the screen is resized.
    const CameraView& View() const;

private:
    Vector2 ScreenSize() const;
    float TanHalfFov() const;

    mutable CameraView view_;
    mutable std::uint32_t viewStamp_ = 0;
    mutable float viewFov_ = 0;
    mutable Vector2 viewScreen_;
    mutable bool viewKnown_ = false;
};

}  // namespace bulwark
