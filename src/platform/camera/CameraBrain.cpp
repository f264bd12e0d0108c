/*
 * Drives the camera on the same object from the highest-ranked virtual camera, once per
 * UpdateView. Each call first settles which virtual camera is active, then advances any running
 * blend, then applies the result and remembers it in output_, where the next blend may start.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace bulwark {

namespace {
// Smoothstep, flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays 0.5.
float EaseInOut(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}
}  // namespace

void CameraBrain::Reflect(FieldSet& f) {
    f.Field("defaultBlend", defaultBlend);
    f.Field("ignoreTimeScale", ignoreTimeScale);
}

CameraBrain::Watched CameraBrain::Watch(VirtualCamera* camera) {
    return camera ? Watched{camera, camera->Life()} : Watched{};
}

void CameraBrain::UpdateView(CameraSystem& cameras, float dt, float unscaledDt) {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    VirtualCamera* next = cameras.Highest();
    // The frame of a switch adds no time, so a new blend is first shown at t = 0, without a jump.
    if (next != active_.Get()) {
        SwitchTo(next);
    } else if (blending_) {
        elapsed_ += ignoreTimeScale ? unscaledDt : dt;
    }
    VirtualCamera* active = active_.Get();
    if (!active) return;
    const CameraState target = active->UpdateState();
    CameraState out = target;
    if (blending_) {
        out = CameraState::Blend(FromState(), target, EaseInOut(static_cast<float>(elapsed_ / duration_)));
        // Cleared after blending: EaseInOut clamps, so this last frame already shows the target
        // exactly.
        if (elapsed_ >= duration_) blending_ = false;
    }
    camera->ApplyState(out);
    output_ = out;
    hasOutput_ = true;
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
    VirtualCamera* previous = active_.Get();
    active_ = Watch(next);
    if (!next) {
        blending_ = false;
        return;
    }
    if (!hasOutput_ || defaultBlend <= 0) {
        blending_ = false;
        return;
    }
    // From a finished view of a camera still there, follow that camera; else from what is shown.
    fromLive_ = previous && !blending_;
    from_ = Watch(fromLive_ ? previous : nullptr);
    fromState_ = output_;
    elapsed_ = 0;
    duration_ = defaultBlend;
    blending_ = true;
}

// Refreshes fromState_ while the previous camera is usable; once it is disabled or destroyed, its
// last view stays as the starting point.
CameraState CameraBrain::FromState() {
    if (fromLive_) {
        if (VirtualCamera* from = from_.Get(); from && from->IsActiveAndEnabled()) fromState_ = from->UpdateState();
    }
    return fromState_;
}

BULWARK_COMPONENT(CameraBrain)

}  // namespace bulwark
