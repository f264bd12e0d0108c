/*
 * Builds the three kinds of world shape, encloses them in axis-aligned bounds and reads a
 * transform's pose. Each factory sets the fields its kind needs and leaves the rest at their
 * defaults, so code must look at the kind before it relies on them.
 */
#include "platform/physics/WorldShape.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace bulwark {

WorldShape WorldShape::Sphere(const Vector3& c, float r) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = c;
    s.radius = r;
    s.p0 = s.p1 = c;
    return s;
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float r) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.center = (a + b) * 0.5f;
    s.radius = r;
    s.p0 = a;
    s.p1 = b;
    return s;
}

WorldShape WorldShape::Box(const Vector3& c, const Vector3 axes[3], const Vector3& halfSize) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = c;
    for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
    s.halfSize = halfSize;
    return s;
}

Bounds WorldShape::ComputeBounds() const {
    switch (kind) {
        case Kind::Sphere: {
            Vector3 r{radius, radius, radius};
            return {center - r, center + r};
        }
        case Kind::Capsule: {
            Vector3 r{radius, radius, radius};
            // Min and Max make the order of the ends irrelevant.
            return {Vector3::Min(p0, p1) - r, Vector3::Max(p0, p1) + r};
        }
        case Kind::Box: {
            Vector3 e;
            for (int i = 0; i < 3; ++i) {
                const Vector3& a = axes[i];
                float h = (&halfSize.x)[i];
                // Absolute values add up each axis's reach whichever way it points: half sizes of
                // 1 turned 45 degrees about y reach 0.707 + 0.707, about 1.41, along x.
                e += Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)} * h;
            }
            return {center - e, center + e};
        }
    }
    return {center, center};
}

WorldPose WorldPose::Of(const Transform& t) {
    WorldPose pose;
    t.GetWorld(pose.position, pose.rotation, pose.scale);
    return pose;
}

}  // namespace bulwark
