/*
 * Turns an object to face along the line to a camera, or directly away from it, then limits each
 * Euler angle. Awake picks the camera and Start fixes the direction sign, which Rotate then uses,
 * either once from Start or on each LateUpdate. The camera pointer is paired with a life watch, so
 * a destroyed camera is replaced by the current main one.
 */
#include "hud/RotateToCamera.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"

namespace bulwark {

namespace {
// Brings an angle into [0, 360), the range ClampAngle expects: -30 becomes 330, and 725 becomes 5.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

void RotateToCamera::Awake() { TakeCamera(_camera ? _camera : Camera::Main()); }

void RotateToCamera::TakeCamera(Camera* camera) {
    _camera = camera;
    cameraLife_ = camera ? camera->Life() : LifeWatch();
}

void RotateToCamera::Start() {
    _directionMult = _directionMode == RotateDirectionMode::AtCamera ? 1.0f : -1.0f;
    if (_frequencyMode == RotateFrequencyMode::AtStart) {
        Rotate();
        // One turn was asked for, so the component switches itself off and LateUpdate does not
        // turn it again.
        SetEnabled(false);
    }
}

void RotateToCamera::LateUpdate() { Rotate(); }

void RotateToCamera::Rotate() {
    // The pointer alone cannot tell that its camera is gone, so the watch is asked before the
    // pointer is used.
    if (!_camera || !cameraLife_.IsAlive()) TakeCamera(Camera::Main());
    if (!_camera) return;
    Transform& t = GetTransform();
    const Vector3 toCamera = (_camera->GetTransform().Position() - t.Position()).Normalized() * _directionMult;
    if (toCamera == Vector3::Zero()) return;  // standing on the camera: no way to face
    t.SetRotation(Quaternion::LookRotation(toCamera));
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles(ClampAngles({Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)}));
}

// With a limit of 30, 90 becomes 30, 300 becomes 330, and 350 (10 degrees the other way) stays. A
// limit of 180 or more changes nothing, since neither test can then hold.
float RotateToCamera::ClampAngle(float angle, float limit) {
    if (angle < 180 && angle > limit) return limit;
    if (angle > 180 && angle < 360 - limit) return 360 - limit;
    return angle;
}

Vector3 RotateToCamera::ClampAngles(const Vector3& e) const {
    return {ClampAngle(e.x, _xClamp), ClampAngle(e.y, _yClamp), ClampAngle(e.z, _zClamp)};
}

void RotateToCamera::Reflect(FieldSet& f) {
    f.Enum("_frequencyMode", _frequencyMode, {"AtStart", "EachFrame"});
    f.Enum("_directionMode", _directionMode, {"AtCamera", "FromCamera"});
    f.Field("_xClamp", _xClamp, FieldRange::Between(0, 360));
    f.Field("_yClamp", _yClamp, FieldRange::Between(0, 360));
    f.Field("_zClamp", _zClamp, FieldRange::Between(0, 360));
    f.Field("_camera", _camera);
}

BULWARK_COMPONENT(RotateToCamera)

}  // namespace bulwark
