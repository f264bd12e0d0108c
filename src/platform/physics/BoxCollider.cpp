/*
 * Turns the local box into an oriented world shape for a given pose, and adds its size to the
 * reflected collider fields.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/content/Reflection.h"

namespace bulwark {

WorldShape BoxCollider::ShapeAt(const WorldPose& pose) const {
    const Vector3 axes[3] = {pose.rotation * Vector3::Right(), pose.rotation * Vector3::Up(),
                             pose.rotation * Vector3::Forward()};
    const Vector3 scaled = Vector3::Scale(size, pose.scale) * 0.5f;
    // Mirrored objects have negative scale, but half sizes must not: size 2 at scale -3 gives 3.
    const Vector3 half{std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)};
    return WorldShape::Box(pose.TransformPoint(center), axes, half);
}

void BoxCollider::Reflect(FieldSet& f) {
    Collider::Reflect(f);
    f.Field("size", size);
}

BULWARK_COMPONENT(BoxCollider)

}  // namespace bulwark
