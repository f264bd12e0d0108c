/*
 * Produces the view a camera brain shows, from this object's transform and lens. UpdateState first
 * moves the transform to the follow target and then turns it, so the aim is taken from the new
 * position; State only reads the result.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraSystem.h"
#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {

void VirtualCamera::Reflect(FieldSet& f) {
    f.Field("priority", priority);
    f.Field("follow", follow);
    f.Field("followOffset", followOffset);
    f.Field("lookAt", lookAt);
    f.Field("fieldOfView", fieldOfView);
    f.Field("nearClipPlane", nearClipPlane);
    f.Field("farClipPlane", farClipPlane);
}

// Starts watching the targets now, so one destroyed before the first UpdateState is noticed.
void VirtualCamera::OnEnable() {
    followWatch_.Live(follow);
    lookAtWatch_.Live(lookAt);
    activationStamp_ = GetScene().GetEngine().System<CameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* cameras = GetScene().GetEngine().FindSystem<CameraSystem>()) cameras->Remove(*this);
}

// Takes a new watch only when the pointer changes. A destroyed target leaves the pointer as it
// was, so its old watch answers and the object is not touched.
GameObject* VirtualCamera::Watched::Live(GameObject* current) {
    if (current != seen) {
        seen = current;
        life = current ? current->Life() : LifeWatch{};
    }
    return life.IsAlive() ? current : nullptr;
}

CameraState VirtualCamera::UpdateState() {
    Transform& t = GetTransform();
    if (GameObject* target = followWatch_.Live(follow))
        t.SetPosition(target->GetTransform().Position() + followOffset);
    if (GameObject* target = lookAtWatch_.Live(lookAt)) {
        const Vector3 dir = target->GetTransform().Position() - t.Position();
        // Within about 0.00001 units of the target there is no usable direction, so the rotation
        // is kept.
        if (dir.SqrMagnitude() > 1e-10f) t.SetRotation(Quaternion::LookRotation(dir));
    }
    return State();
}

CameraState VirtualCamera::State() const {
    return CameraState::Of(GetTransform(), fieldOfView, nearClipPlane, farClipPlane);
}

BULWARK_COMPONENT(VirtualCamera)

}  // namespace bulwark
