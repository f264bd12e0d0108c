#pragma once

namespace bulwark {

class Engine;
class Scene;

// A service the engine drives at fixed points of the frame (physics, navigation, animation,
// tweens, input, drawing). A system runs in the phases (FramePhase.h) whose hooks it overrides,
// in ascending Priority() within each phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Priority() const { return 0; }

    virtual void BeginFrame() {}                  // input is sampled
    virtual void FixedStep(float /*dt*/) {}       // after the FixedUpdates: physics and contacts
    virtual void FrameUpdate(float /*dt*/) {}     // after routines: navigation, then animation
    virtual void TweenUpdate(float /*dt*/, float /*unscaledDt*/) {}
    virtual void CameraUpdate(float /*dt*/, float /*unscaledDt*/) {}  // after the tweens: the view
    virtual void EndFrame() {}                    // after deferred destroys: drawing
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
};

}  // namespace bulwark
