/*
 * Works out world placement from local values on demand and turns world writes back into local
 * ones. Reads go through Validate, which calls Refresh where something changed; each Refresh
 * raises stamp_, and children notice by comparing it with parentStamp_. World setters store local
 * values only, so the world ones follow at the next read.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace bulwark {

namespace {
// An axis scaled to zero has no inverse, so it gives 0 instead of an infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vector3 DivideScale(const Vector3& a, const Vector3& b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

void Transform::Validate() const {
    const Transform* p = parent_;
    // The parent goes first, as its stamp_ may rise here; comparing earlier would miss a change
    // higher up.
    if (p) p->Validate();
    if (stale_ || (p && parentStamp_ != p->stamp_)) Refresh(p);
}

void Transform::Refresh(const Transform* p) const {
    if (!p) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        // Scale, then rotation, then offset: an unrotated parent at x 10 with scale 2 puts local x
        // 1 at 12.
        worldPosition_ = p->worldPosition_ + p->worldRotation_ * Vector3::Scale(p->worldScale_, localPosition_);
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(p->worldScale_, localScale_);
        parentStamp_ = p->stamp_;
    }
    ++stamp_;
    stale_ = false;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = Parent();
    SetLocalRotationNormalized((p ? Quaternion::Inverse(p->Rotation()) * world : world).Normalized());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = Position();
    return p + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 rel = Quaternion::Inverse(Rotation()) * (world - Position());
    return DivideScale(rel, LossyScale());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    Vector3 dir = worldTarget - Position();
    // Within about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

}  // namespace bulwark
