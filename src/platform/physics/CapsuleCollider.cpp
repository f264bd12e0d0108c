/*
 * Turns a capsule's local radius, height and axis into a world segment with a radius, and adds
 * those fields to the base collider's for reflection.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Reflection.h"

namespace bulwark {

WorldShape CapsuleCollider::ShapeAt(const WorldPose& pose) const {
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const float s[3] = {std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
    // The larger cross scale sets the radius, so the capsule stays round under uneven scale.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::fabs(radius) * across;
    // Half the distance between the cap centres: at scale 1, height 2 and radius 0.5 give 1 - 0.5
    // = 0.5. Clamped at 0, which leaves a sphere.
    const float half = std::max(std::fabs(height) * s[axis] * 0.5f - r, 0.0f);
    // Not (&local.x)[axis]: writing past a member is undefined, and clang drops such stores.
    const Vector3 local{axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
    const Vector3 c = pose.TransformPoint(center);
    const Vector3 along = (pose.rotation * local) * half;
    return WorldShape::Capsule(c - along, c + along, r);
}

void CapsuleCollider::Reflect(FieldSet& f) {
    Collider::Reflect(f);
    f.Field("radius", radius, FieldRange::AtLeast(0));
    f.Field("height", height, FieldRange::AtLeast(0));
    f.Field("direction", direction);
}

BULWARK_COMPONENT(CapsuleCollider)

}  // namespace bulwark
