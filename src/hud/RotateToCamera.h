#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Vector3.h"

namespace bulwark {

class Camera;
class FieldSet;

enum class RotateFrequencyMode : int32_t { AtStart = 0, EachFrame = 1 };
enum class RotateDirectionMode : int32_t { AtCamera = 0, FromCamera = 1 };

// Turns its object towards the main camera (or away from it), once or every frame, with each
// Euler angle held within its limit.
class RotateToCamera : public Component {
public:
    RotateFrequencyMode _frequencyMode = RotateFrequencyMode::EachFrame;
    RotateDirectionMode _directionMode = RotateDirectionMode::AtCamera;
    float _xClamp = 360;  // degrees; 360 leaves the angle free
    float _yClamp = 360;
    float _zClamp = 360;
    Camera* _camera = nullptr;  // the main camera when empty

    void Reflect(FieldSet& f);
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // An angle in [0, 360) held within `limit` degrees either side of 0.
    static float ClampAngle(float angle, float limit);
    Vector3 ClampAngles(const Vector3& eulerAngles) const;

private:
    void Rotate();
    void TakeCamera(Camera* camera);

    float _directionMult = 1;
    LifeWatch cameraLife_;
};

}  // namespace bulwark
