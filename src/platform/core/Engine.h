#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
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

// Owns the scenes and the services, and runs the frame loop:
// input, fixed steps (FixedUpdate, physics, contacts), Start, Update, routines, navigation and
// animation, tweens, LateUpdate, deferred destroys, drawing.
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

    // A service of this engine, made on first use.
    template <class S>
    S& System();
    template <class S>
    S* FindSystem() const;

    void SetPrefsStore(PrefsStore* store);
    PrefsStore* GetPrefsStore() const { return prefs_; }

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
    void OnSystemAdded();
    void RebuildSystemOrder();

    EngineOptions options_;
    TimeState time_;
    RandomGenerator random_;
    RoutineScheduler routines_;
    UpdateLists updates_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;  // in the order made
    std::vector<EngineSystem*> systemOrder_;  // by priority
    int systemWalks_ = 0;
    bool systemOrderStale_ = false;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Component*> pendingStarts_;
    std::vector<std::pair<GameObject*, LifeWatch>> destroyQueue_;
    std::vector<std::pair<Component*, LifeWatch>> componentDestroyQueue_;
    std::vector<std::function<void()>> sceneChanges_;
    PrefsStore* prefs_ = nullptr;
    std::chrono::steady_clock::time_point lastTick_;
    bool inFrame_ = false;
};

template <class S>
S& Engine::System() {
    if (S* s = FindSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systems_.emplace_back(std::type_index(typeid(S)), std::move(owned));
    OnSystemAdded();
    return ref;
}

template <class S>
S* Engine::FindSystem() const {
    for (const auto& [type, sys] : systems_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(sys.get());
    return nullptr;
}

// Unity-style free helpers on the current engine.
void Destroy(GameObject& obj);
void Destroy(Component& c);
void DontDestroyOnLoad(GameObject& obj);

}  // namespace bulwark
