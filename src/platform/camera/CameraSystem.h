#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/SystemPriority.h"

namespace bulwark {

class Camera;
class Engine;
class VirtualCamera;

// Knows the enabled cameras and virtual cameras, and lets every camera brain place its camera
// once per frame, after the tweens (so followed objects have moved) and before the LateUpdates
// (so screen-space UI that tracks world points sees this frame's view).
class CameraSystem : public EngineSystem {
public:
    explicit CameraSystem(Engine& engine);

    int Priority() const override { return SystemPriority::Camera; }
    void CameraUpdate(float dt, float unscaledDt) override;

    void Add(Camera& camera);
    void Remove(Camera& camera);
    // Returns the activation stamp (later enablings get larger stamps).
    std::uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    Camera* Main() const;
    // The enabled virtual camera with the highest priority; the last enabled one on a tie.
    VirtualCamera* Highest() const;
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<VirtualCamera*>& VirtualCameras() const { return virtuals_; }

private:
    std::vector<Camera*> cameras_;
    std::vector<Camera*> updating_;  // this frame's copy of cameras_
    std::vector<VirtualCamera*> virtuals_;
    std::uint64_t stamp_ = 0;
};

}  // namespace bulwark
