/*
 * Projects a world point by turning it into camera space and dividing by its depth.
 */
#include "platform/camera/CameraView.h"

#include <cmath>

namespace bulwark {

namespace {
constexpr float kMinDepth = 1e-6f;
}

Vector3 CameraView::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 p = inverseRotation * (world - position);
    // Avoids dividing by zero yet keeps the sign; the returned z stays exact.
    const float depth = std::fabs(p.z) < kMinDepth ? std::copysign(kMinDepth, p.z) : p.z;
    const float h = tanHalfFov;
    return {0.5f + 0.5f * p.x / (depth * h * aspect), 0.5f + 0.5f * p.y / (depth * h), p.z};
}

}  // namespace bulwark
