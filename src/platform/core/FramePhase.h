#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace bulwark {

// The phases of one frame, in the order Engine::Tick runs them. Engine systems run in the phases
// whose hooks they override (within a phase in ascending Priority()); the rest is the engine's own:
//   Input       systems' BeginFrame: input is sampled, UI pointer events routed
//   Fixed       as many fixed steps as have elapsed: FixedUpdates, systems' FixedStep (physics,
//               contacts), fixed-step routines
//   Update      Starts of components not yet started, then Updates
//   Routines    routines resume
//   Simulation  systems' FrameUpdate: navigation agents, animators, particles
//   Tweens      systems' TweenUpdate
//   Camera      systems' CameraUpdate: the view is placed
//   Late        LateUpdates, then deferred destroys
//   Render      systems' EndFrame: drawing
enum class FramePhase : std::uint8_t { Input, Fixed, Update, Routines, Simulation, Tweens, Camera, Late, Render };

inline constexpr std::array<FramePhase, 9> kFramePhases = {
    FramePhase::Input,  FramePhase::Fixed,  FramePhase::Update, FramePhase::Routines, FramePhase::Simulation,
    FramePhase::Tweens, FramePhase::Camera, FramePhase::Late,   FramePhase::Render,
};
inline constexpr size_t kFramePhaseCount = kFramePhases.size();

std::string_view FramePhaseName(FramePhase phase);

}  // namespace bulwark
