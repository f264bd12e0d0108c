#pragma once

#include <cstdint>
#include <cstring>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace bulwark {

class GameObject;

// Placement of a GameObject: local position, rotation and scale relative to its parent.
// World values are derived through the parent chain when asked for and kept: a read checks
// that neither this transform nor any above it changed since, so a write costs nothing more
// than marking itself.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        Changed();
    }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { SetLocalRotationNormalized(q.Normalized()); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        if (SameBits(s, localScale_)) return;
        localScale_ = s;
        Changed();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotationNormalized(Quaternion::Euler(e)); }

    Vector3 Position() const {
        Validate();
        return worldPosition_;
    }
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const {
        Validate();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, ignoring any skew a rotated, non-uniformly scaled parent would cause.
    Vector3 LossyScale() const {
        Validate();
        return worldScale_;
    }

    // Position, rotation and lossy scale at once, brought up to date once.
    void GetWorld(Vector3& position, Quaternion& rotation, Vector3& scale) const {
        Validate();
        position = worldPosition_;
        rotation = worldRotation_;
        scale = worldScale_;
    }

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

    // Changes whenever the world placement is worked out anew: an unchanged stamp means the
    // transform has not moved, turned or scaled since the stamp was last read.
    std::uint32_t WorldStamp() const {
        Validate();
        return stamp_;
    }

private:
    friend class GameObject;
    friend class Scene;

    void Changed() { stale_ = true; }
    // A write of the value already held changes nothing, so it leaves the world values and the
    // stamp alone (an agent standing still is written where it stands every frame). Compared bit
    // for bit: -0 and 0 differ, a NaN written again is a change.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void SetLocalRotationNormalized(const Quaternion& q) {
        if (SameBits(q, localRotation_)) return;
        localRotation_ = q;
        Changed();
    }
    // Kept by GameObject as it moves in the hierarchy.
    void SetParentLink(Transform* parent) {
        parent_ = parent;
        stale_ = true;
    }
    // Brings the world values up to date with this transform and every one above it.
    void Validate() const;
    void Refresh(const Transform* parent) const;

    // What a read looks at comes first, so a read of a transform that has not changed touches
    // one cache line of it and of each transform above it.
    Transform* parent_ = nullptr;
    mutable bool stale_ = true;  // a local value or the parent changed
    mutable std::uint32_t stamp_ = 0;
    mutable std::uint32_t parentStamp_ = 0;  // the parent's stamp the world values were made from
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::One();
    GameObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace bulwark
