/*
 * Places the sphere in the world from its object's pose and names its radius for reflection.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Reflection.h"

namespace bulwark {

WorldShape SphereCollider::ShapeAt(const WorldPose& pose) const {
    const Vector3& s = pose.scale;
    // Signs are dropped: scale (-3, 1, 2) and radius 0.5 give 1.5.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::Sphere(pose.TransformPoint(center), std::fabs(radius) * scale);
}

void SphereCollider::Reflect(FieldSet& f) {
    Collider::Reflect(f);
    f.Field("radius", radius, FieldRange::AtLeast(0));
}

BULWARK_COMPONENT(SphereCollider)

}  // namespace bulwark
