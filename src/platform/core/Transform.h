#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace bulwark {

class GameObject;

// Placement of a GameObject: local position, rotation and scale relative to its parent.
// World values are derived through the parent chain on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q.Normalized(); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, ignoring any skew a rotated, non-uniformly scaled parent would cause.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(Rotation()) * world;
    }

    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates about local axes by Euler angles in degrees.
    void Rotate(const Vector3& eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3::Up());

private:
    GameObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace bulwark
