#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace bulwark {

// A view: where the camera is, where it looks and its lens.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The view from a transform's world placement through the given lens.
    static CameraState Of(const Transform& t, float fieldOfView, float nearClipPlane, float farClipPlane) {
        return {t.Position(), t.Rotation(), fieldOfView, nearClipPlane, farClipPlane};
    }
    // Positions and lenses straight, rotations along the shorter arc; t is not clamped here.
    static CameraState Blend(const CameraState& a, const CameraState& b, float t);
};

}  // namespace bulwark
