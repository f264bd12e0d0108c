#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace bulwark {

// What a camera sees at one moment, worked out once for the many points projected through it in
// a frame (enemy markers, health bars, billboards).
struct CameraView {
    Vector3 position;
    Quaternion inverseRotation;
    // The rotation that faces the way the camera looks, world up kept.
    Quaternion facing;
    float tanHalfFov = 0;
    float aspect = 1;

    // The viewport point of a world point; see Camera::WorldToViewportPoint.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
};

}  // namespace bulwark
