#pragma once

#include <cstdint>

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Vector3.h"

namespace bulwark {

class FieldSet;
class GameObject;

// A view the main camera can take. Among the enabled virtual cameras the one with the highest
// priority is shown (on a tie, the one enabled last); a camera brain on the main camera blends
// over to it when that changes. With a follow target the virtual camera keeps the world-space
// offset from it; with a look-at target it turns to face it; otherwise its own transform is the view.
class VirtualCamera : public Component {
public:
    std::int32_t priority = 10;
    GameObject* follow = nullptr;
    Vector3 followOffset{0, 0, -10};
    GameObject* lookAt = nullptr;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    void Reflect(FieldSet& f);

    void OnEnable() override;
    void OnDisable() override;

    std::int32_t Priority() const { return priority; }
    void SetPriority(std::int32_t p) { priority = p; }

    // Moves the transform to follow and aim at the targets, and returns the resulting view.
    CameraState UpdateState();
    // The view as the transform stands.
    CameraState State() const;

    // Order of the last enabling, for ties in priority.
    std::uint64_t ActivationStamp() const { return activationStamp_; }

private:
    // Targets may be destroyed while pointed at: their lives are watched from when they are seen.
    struct Watched {
        GameObject* seen = nullptr;
        LifeWatch life;
        GameObject* Live(GameObject* current);
    };

    Watched followWatch_;
    Watched lookAtWatch_;
    std::uint64_t activationStamp_ = 0;
};

}  // namespace bulwark
