/*
 * Mixes two views field by field with one shared t, so placement and lens arrive together: t = 0
 * gives a, t = 1 gives b.
 */
#include "platform/camera/CameraState.h"

#include "platform/core/Mathf.h"

namespace bulwark {

CameraState CameraState::Blend(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = Vector3::LerpUnclamped(a.position, b.position, t);
    s.rotation = Quaternion::SlerpUnclamped(a.rotation, b.rotation, t);
    s.fieldOfView = Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t);
    s.nearClipPlane = Mathf::LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t);
    s.farClipPlane = Mathf::LerpUnclamped(a.farClipPlane, b.farClipPlane, t);
    return s;
}

}  // namespace bulwark
