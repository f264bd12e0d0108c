#include "hud/Billboard.h"

#include "platform/camera/Camera.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace bulwark {

void Billboard::Awake() { TakeCamera(_camera ? _camera : Camera::Main()); }

void Billboard::TakeCamera(Camera* camera) {
    _camera = camera;
    cameraLife_ = camera ? camera->Life() : LifeWatch();
}

void Billboard::LateUpdate() {
    // A camera made or replaced after this woke (a level loaded around it).
    if (!_camera || !cameraLife_.IsAlive()) TakeCamera(Camera::Main());
    if (!_camera) return;
    // Every billboard turns the same way: the camera works that out once for all of them.
    GetTransform().SetRotation(_camera->View().facing);
}

void Billboard::Reflect(FieldSet& f) { f.Field("_camera", _camera); }

BULWARK_COMPONENT(Billboard)

}  // namespace bulwark
