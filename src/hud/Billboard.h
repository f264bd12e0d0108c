#pragma once

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class Camera;
class FieldSet;

// Turns its object every frame to face the way the main camera faces, world up kept: a panel
// in the world reads straight on whatever its parent does.
class Billboard : public Component {
public:
    Camera* _camera = nullptr;  // the main camera when empty

    void Reflect(FieldSet& f);
    void Awake() override;
    void LateUpdate() override;

private:
    void TakeCamera(Camera* camera);

    LifeWatch cameraLife_;
};

}  // namespace bulwark
