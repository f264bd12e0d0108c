#pragma once

namespace bulwark {

class Engine;

// The engine's one set-up, in one place.
struct EngineSetup {
    // Makes the built-in systems in their order (content first, so physics finds its layers):
    // content, screen, input, UI events, physics, navigation, animation, particles, tweens,
    // cameras, analytics, haptics, social app events. Each runs in the frame phases whose hooks it overrides. Every engine
    // does this when it is made.
    static void InstallBuiltInSystems(Engine& engine);

    // Game-wide statics that outlive engines (the static enemy events) register a reset here;
    // the engine runs every reset when the first engine of the process starts and when the last
    // one ends, so one run (or one test) never sees another's listeners.
    static bool AddRunReset(void (*reset)());
    static void ResetRunStatics();
};

#define BULWARK_RUN_RESET_JOIN2(a, b) a##b
#define BULWARK_RUN_RESET_JOIN(a, b) BULWARK_RUN_RESET_JOIN2(a, b)
// At namespace scope in a .cpp: BULWARK_RUN_RESET(&EnemyController::ResetStaticEvents)
#define BULWARK_RUN_RESET(fn)                                                                   \
    [[maybe_unused]] static const bool BULWARK_RUN_RESET_JOIN(bulwark_run_reset_, __LINE__) = \
        ::bulwark::EngineSetup::AddRunReset(fn);

}  // namespace bulwark
