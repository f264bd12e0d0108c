#pragma once

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class CameraSystem;
class FieldSet;
class VirtualCamera;

// Sits on a camera and gives it the view of the winning virtual camera. When the winner
// changes it blends from the view it had to the new one over `defaultBlend` seconds, easing in
// and out; the very first virtual camera, and any when the blend time is 0, is cut to. A blend
// interrupted by another change starts again from the view shown at that moment. Without any
// enabled virtual camera the camera keeps its last view.
class CameraBrain : public Component {
public:
    float defaultBlend = 2;
    // Blend in real time, also while the game is paused.
    bool ignoreTimeScale = false;

    void Reflect(FieldSet& f);

    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

    // Called once per frame by the camera system.
    void UpdateView(CameraSystem& cameras, float dt, float unscaledDt);

private:
    struct Watched {
        VirtualCamera* camera = nullptr;
        LifeWatch life;
        VirtualCamera* Get() const { return life.IsAlive() ? camera : nullptr; }
    };
    static Watched Watch(VirtualCamera* camera);

    void SwitchTo(VirtualCamera* next);
    CameraState FromState();

    Watched active_;
    Watched from_;            // the previous virtual camera, followed live while blending away from it
    CameraState fromState_;   // the view blended from (kept as the previous camera's last view)
    CameraState output_;
    double elapsed_ = 0;  // summed frame by frame: double keeps the sum from falling short of the duration
    double duration_ = 0;
    bool blending_ = false;
    bool fromLive_ = false;
    bool hasOutput_ = false;
};

}  // namespace bulwark
