/*
 * Fills a new engine with its built-in systems and keeps one process-wide list of reset functions,
 * which static initialisers add to and a later call runs through.
 */
#include "platform/core/EngineSetup.h"

#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/HapticsService.h"
#include "platform/sdk/SocialService.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScreenSystem.h"

namespace bulwark {

namespace {
// A function-local static is built on first use, so registrations from other .cpp files' static
// initialisers find a ready list whatever order those run in.
std::vector<void (*)()>& RunResets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

// Call once per engine: Install asserts that the type is not there yet.
void EngineSetup::InstallBuiltInSystems(Engine& engine) {
    engine.Install<ContentLibrary>();
    engine.Install<ScreenSystem>();
    engine.Install<InputSystem>();
    engine.Install<EventSystem>();
    engine.Install<PhysicsWorld>();
    engine.Install<NavigationSystem>();
    engine.Install<AnimationSystem>();
    engine.Install<ParticleSimulation>();
    engine.Install<TweenSystem>();
    engine.Install<CameraSystem>();
    engine.Install<AnalyticsService>();
    engine.Install<HapticsService>();
    engine.Install<SocialService>();
}

// The result lets a namespace-scope constant be initialised by this call, which is what triggers
// the registration. Duplicates are kept and run twice.
bool EngineSetup::AddRunReset(void (*reset)()) {
    RunResets().push_back(reset);
    return true;
}

void EngineSetup::ResetRunStatics() {
    // The list is not emptied, so each call runs every reset again. Order across .cpp files is
    // unspecified, so no reset may depend on another, nor register one here, as growing the vector
    // would invalidate this loop.
    for (auto reset : RunResets()) reset();
}

}  // namespace bulwark
