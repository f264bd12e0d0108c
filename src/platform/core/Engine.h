#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/FramePhase.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/ServiceRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/TypeSlot.h"
#include "platform/core/UpdateLists.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class Component;
class GameObject;
class PrefsStore;

struct EngineOptions {
    float frameStep = 1.0f / 60.0f;  // the manual clock's frame
    bool realClock = false;          // steady clock, frame capped at 0.1 s (the window)
    std::uint32_t seed = 0x5EEDu;
};

// Owns the scenes, the engine systems and the services, and runs the frame loop through the
// phases of FramePhase.h. One explicit set-up (EngineSetup.h) makes the built-in systems, each in
// the phases it runs in; services (preferences, SDKs) live in a typed registry the engine owns.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game's static services (Time, Random, Physics, ...) reach.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Replaces the active scene with an empty one. Objects marked DontDestroyOnLoad survive.
    Scene& LoadEmptyScene(std::string name, int buildIndex = -1);
    Scene& ActiveScene();
    bool HasActiveScene() const { return static_cast<bool>(active_); }
    Scene& PersistentScene();
    void DontDestroyOnLoad(GameObject& obj);
    // Runs `load` at the end of the current frame (at once between frames).
    void RequestSceneChange(std::function<void()> load);

    void Tick();
    void StepFrames(int frames);
    // Frames until `seconds` of game time have passed (real time when the time scale is 0 or less).
    void AdvanceSeconds(float seconds);
    void AdvanceRealSeconds(float seconds);

    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    RandomGenerator& GetRandom() { return random_; }
    RoutineScheduler& Routines() { return routines_; }
    const EngineOptions& Options() const { return options_; }
    bool InFrame() const { return inFrame_; }

    // The engine system of type S, found in constant time. Get asserts that it exists; System
    // makes it on first use when it is not one of the built-in systems (EngineSetup.h).
    template <class S>
    S& Get() const;
    template <class S>
    S& System();
    template <class S>
    S* FindSystem() const;
    // Makes system S and registers it in the phases whose hooks it overrides. S must be new.
    template <class S>
    S& Install();
    // The systems that run in `phase`, in the order they run.
    const std::vector<EngineSystem*>& SystemsIn(FramePhase phase) const { return phaseSystems_[static_cast<size_t>(phase)]; }

    // Services by type: the preference store, analytics and haptics SDKs, ...
    ServiceRegistry& Services() { return services_; }
    const ServiceRegistry& Services() const { return services_; }

    // The store PlayerPrefs reads and writes while this engine is the current one (held, not owned).
    void SetPrefsStore(PrefsStore* store);
    PrefsStore* GetPrefsStore() const;
    // Opens (or creates) the game's preference store in `dataDirectory` (recovering a damaged one,
    // which `notice` then tells) and owns it; on failure keeps the store it had and returns false
    // with the reason in `error`.
    bool OpenPreferences(const std::string& dataDirectory, std::string& error, std::string* notice = nullptr);
    // Owns a store opened elsewhere and makes it this engine's.
    void AdoptPrefsStore(std::unique_ptr<PrefsStore> store);

    // Deferred to the end of the frame. (Freeing outright is for the engine and its tools:
    // EngineInternals.h.)
    void Destroy(GameObject& obj);
    void Destroy(Component& c);
    void ProcessDestroys();

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Component bookkeeping, called by GameObject.
    void OnComponentLive(Component& c);
    void OnComponentNotLive(Component& c);
    const UpdateLists& Updates() const { return updates_; }

private:
    friend class Scene;
    friend struct EngineInternals;

    void DestroyNow(GameObject& obj);
    void AdvanceClock();
    void RunFixedSteps();
    void RunPendingStarts();
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);
    void DestroyComponentNow(Component& c);
    void RetireObject(GameObject& obj);
    // Systems may be made while the systems are walked (a component enabled by a physics
    // contact asks for navigation); the walk order is rebuilt once no walk runs.
    template <class Fn>
    void ForEachSystem(Fn&& fn);
    template <class Fn>
    void ForEachSystemIn(FramePhase phase, Fn&& fn);
    void RunPhase(FramePhase phase);
    void AddSystem(std::unique_ptr<EngineSystem> system, size_t slot, std::uint32_t phases);
    void RebuildSystemOrder();
    template <class S>
    static constexpr std::uint32_t PhasesOf();

    EngineOptions options_;
    TimeState time_;
    RandomGenerator random_;
    RoutineScheduler routines_;
    UpdateLists updates_;
    struct Installed {
        std::unique_ptr<EngineSystem> system;
        std::uint32_t phases;  // bit i: runs in kFramePhases[i]
    };
    std::vector<Installed> systems_;                // in the order made
    std::vector<EngineSystem*> systemsBySlot_;      // by TypeSlot
    std::vector<EngineSystem*> systemOrder_;        // every system by priority
    std::array<std::vector<EngineSystem*>, kFramePhaseCount> phaseSystems_;  // by priority
    ServiceRegistry services_;
    std::unique_ptr<PrefsStore> ownedPrefs_;
    int systemWalks_ = 0;
    bool systemOrderStale_ = false;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Component*> pendingStarts_;
    std::vector<std::pair<GameObject*, LifeWatch>> destroyQueue_;
    std::vector<std::pair<Component*, LifeWatch>> componentDestroyQueue_;
    std::vector<std::function<void()>> sceneChanges_;
    std::chrono::steady_clock::time_point lastTick_;
    bool inFrame_ = false;
};

template <class S>
S* Engine::FindSystem() const {
    const size_t slot = TypeSlot::Of<S>();
    return slot < systemsBySlot_.size() ? static_cast<S*>(systemsBySlot_[slot]) : nullptr;
}

template <class S>
S& Engine::Get() const {
    S* s = FindSystem<S>();
    BULWARK_ASSERT(s, std::string("the engine has no system ") + typeid(S).name());
    return *s;
}

template <class S>
S& Engine::System() {
    if (S* s = FindSystem<S>()) return *s;
    return Install<S>();
}

template <class S>
S& Engine::Install() {
    static_assert(std::is_base_of_v<EngineSystem, S>, "engine systems derive from EngineSystem");
    BULWARK_ASSERT(!FindSystem<S>(), std::string("the system ") + typeid(S).name() + " is installed twice");
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    AddSystem(std::move(owned), TypeSlot::Of<S>(), PhasesOf<S>());
    return ref;
}

// The phases whose hooks S overrides, found at compile time.
template <class S>
constexpr std::uint32_t Engine::PhasesOf() {
    auto bit = [](FramePhase p) { return 1u << static_cast<unsigned>(p); };
    std::uint32_t phases = 0;
    if (!std::is_same_v<decltype(&S::BeginFrame), void (EngineSystem::*)()>) phases |= bit(FramePhase::Input);
    if (!std::is_same_v<decltype(&S::FixedStep), void (EngineSystem::*)(float)>) phases |= bit(FramePhase::Fixed);
    if (!std::is_same_v<decltype(&S::FrameUpdate), void (EngineSystem::*)(float)>)
        phases |= bit(FramePhase::Simulation);
    if (!std::is_same_v<decltype(&S::TweenUpdate), void (EngineSystem::*)(float, float)>)
        phases |= bit(FramePhase::Tweens);
    if (!std::is_same_v<decltype(&S::CameraUpdate), void (EngineSystem::*)(float, float)>)
        phases |= bit(FramePhase::Camera);
    if (!std::is_same_v<decltype(&S::EndFrame), void (EngineSystem::*)()>) phases |= bit(FramePhase::Render);
    return phases;
}

// Free helpers on the engine that owns the object.
void Destroy(GameObject& obj);
void Destroy(Component& c);
void DontDestroyOnLoad(GameObject& obj);

}  // namespace bulwark
