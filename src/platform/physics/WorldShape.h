#pragma once

#include "platform/core/Quaternion.h"
#include "platform/physics/Bounds.h"

namespace bulwark {

class Transform;

// A collider's shape placed in world space, with the object's position, rotation and scale
// applied. Plain data: the physics step builds one per collider, navigation bakes from them.
struct WorldShape {
    enum class Kind { Sphere, Capsule, Box };

    Kind kind = Kind::Sphere;
    // Sphere: its centre. Box: its centre. Capsule: the middle of its segment.
    Vector3 center;
    // Sphere and capsule.
    float radius = 0;
    // Capsule: the ends of the inner segment (equal for a capsule no longer than it is wide).
    Vector3 p0, p1;
    // Box: unit axes and half sizes along them.
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 halfSize;

    static WorldShape Sphere(const Vector3& c, float r);
    static WorldShape Capsule(const Vector3& a, const Vector3& b, float r);
    static WorldShape Box(const Vector3& c, const Vector3 axes[3], const Vector3& halfSize);

    Bounds ComputeBounds() const;
};

// World position, rotation and lossy scale of a transform, as the transform keeps them.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    static WorldPose Of(const Transform& t);
    Vector3 TransformPoint(const Vector3& local) const {
        if (local == Vector3::Zero()) return position;  // the usual centred collider
        return position + rotation * Vector3::Scale(scale, local);
    }
};

}  // namespace bulwark
