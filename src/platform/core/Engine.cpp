/*
 * Runs the frame loop and owns what it works on: the active and persistent scenes, the systems,
 * and the queues of starts, destroys and scene changes. Each Tick advances the clock and then goes
 * through the phases, which call component hooks, routines and systems. Work that would upset a
 * running loop is put off: new components wait for a start pass, queued destroys for the end of
 * the late phase, and scene changes until the phases are over. The static Time functions read the
 * engine that is current.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/EngineInternals.h"
#include "platform/core/EngineSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/GamePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

namespace {
// Caps a measured frame: after a stall of two seconds the clock moves on by 0.1 seconds, so the
// game does not leap ahead.
constexpr float kMaxRealFrame = 0.1f;
// A frame runs at most this many fixed steps (a time scale of 1000 at 60 frames a second needs
// 834); time beyond them is dropped, so a runaway time scale slows the game instead of hanging it.
constexpr int kMaxFixedStepsPerFrame = 1000;

// Live engines, the newest last: it is the current one, except while another one ticks.
// Engines may end in any order.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
// Set for the length of a Tick, so Current() gives the engine that is running even when a newer
// one exists.
Engine* g_ticking = nullptr;
}  // namespace

template <class Fn>
void Engine::ForEachSystem(Fn&& fn) {
    // Walks are counted because a system may set off another walk from its call. The order is
    // rebuilt only when the outermost one ends, since a rebuild clears the lists the loops are
    // reading.
    ++systemWalks_;
    for (size_t i = 0; i < systemOrder_.size(); ++i) fn(*systemOrder_[i]);
    if (--systemWalks_ == 0 && systemOrderStale_) RebuildSystemOrder();
}

template <class Fn>
void Engine::ForEachSystemIn(FramePhase phase, Fn&& fn) {
    const auto& systems = phaseSystems_[static_cast<size_t>(phase)];
    if (systems.empty()) return;
    ++systemWalks_;
    for (size_t i = 0; i < systems.size(); ++i) fn(*systems[i]);
    if (--systemWalks_ == 0 && systemOrderStale_) RebuildSystemOrder();
}

std::string_view FramePhaseName(FramePhase phase) {
    static constexpr std::string_view kNames[] = {"input",      "fixed",  "update", "routines", "simulation",
                                                  "tweens",     "camera", "late",   "render"};
    // The enum's value is the index, so the names have to stand in the enum's order.
    return kNames[static_cast<size_t>(phase)];
}

Engine::Engine(EngineOptions options) : options_(options), random_(options.seed) {
    // Listed before the setup below, so the size test counts this engine and, unless another one
    // is ticking, Current() already finds it while the systems are installed.
    LiveEngines().push_back(this);
    lastTick_ = std::chrono::steady_clock::now();
    // Game-wide statics (the static enemy events) start afresh with the process's first engine.
    if (LiveEngines().size() == 1) EngineSetup::ResetRunStatics();
    EngineSetup::InstallBuiltInSystems(*this);
}

Engine::~Engine() {
    // Scenes go first, while every service their components may call still exists.
    if (active_) {
        ForEachSystem([this](EngineSystem& s) { s.OnSceneUnloading(*active_); });
        active_.reset();
    }
    persistent_.reset();
    // The lists of plain pointers are emptied before the systems they point to are freed.
    for (auto& list : phaseSystems_) list.clear();
    systemOrder_.clear();
    systemsBySlot_.clear();
    while (!systems_.empty()) systems_.pop_back();  // newest first: later systems use earlier ones
    services_.Clear();
    ownedPrefs_.reset();
    // Taken off the list only now, so code run by the teardown above could still reach this engine
    // through Current() if it was the current one.
    std::erase(LiveEngines(), this);
    if (LiveEngines().empty()) EngineSetup::ResetRunStatics();
}

Engine& Engine::Current() {
    // For callers that cannot go on without an engine: having none ends the process. CurrentOrNull
    // leaves that case to the caller.
    Engine* current = CurrentOrNull();
    if (!current) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *current;
}

Engine* Engine::CurrentOrNull() {
    if (g_ticking) return g_ticking;
    return LiveEngines().empty() ? nullptr : LiveEngines().back();
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system, size_t slot, std::uint32_t phases) {
    // Gaps are filled with null: slot 5 in a list of three makes six entries, with 3 and 4 empty.
    // The slot is set at once, even when joining the walk order has to wait.
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = system.get();
    systems_.push_back({std::move(system), phases});
    // Systems may be made while systems are walked (a component enabled by a physics contact
    // asks for navigation): they join once no walk runs, from the next phase on.
    if (systemWalks_ > 0)
        systemOrderStale_ = true;
    else
        RebuildSystemOrder();
}

void Engine::RebuildSystemOrder() {
    systemOrderStale_ = false;
    systemOrder_.clear();
    for (auto& list : phaseSystems_) list.clear();
    for (auto& installed : systems_) systemOrder_.push_back(installed.system.get());
    auto byPriority = [](const EngineSystem* a, const EngineSystem* b) { return a->Priority() < b->Priority(); };
    // Lower priorities come first, and the stable sort keeps systems of equal priority in the
    // order they were added.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(), byPriority);
    for (EngineSystem* sys : systemOrder_) {
        // The sorted list holds plain pointers, so the phase mask is looked up again. One bit
        // stands for one phase: a mask of 5 joins phases 0 and 2. Going through the systems in
        // sorted order gives each phase list that order too.
        auto it = std::find_if(systems_.begin(), systems_.end(), [sys](const Installed& i) { return i.system.get() == sys; });
        for (size_t p = 0; p < kFramePhaseCount; ++p)
            if (it->phases & (1u << p)) phaseSystems_[p].push_back(sys);
    }
}

Scene& Engine::LoadEmptyScene(std::string name, int buildIndex) {
    if (active_) {
        // Systems are told while the scene and its objects still exist.
        ForEachSystem([this](EngineSystem& s) { s.OnSceneUnloading(*active_); });
        active_.reset();
        // Settles the destroy queues before the new scene is made. Entries that went with the old
        // scene are skipped by their watches, while those for persistent objects are carried out.
        ProcessDestroys();
    }
    active_ = std::make_unique<Scene>(*this, std::move(name), buildIndex);
    ForEachSystem([this](EngineSystem& s) { s.OnSceneLoaded(*active_); });
    return *active_;
}

Scene& Engine::ActiveScene() {
    // Makes a scene when there is none, so callers get a valid reference at any time.
    if (!active_) LoadEmptyScene("Untitled");
    return *active_;
}

Scene& Engine::PersistentScene() {
    if (!persistent_) persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    return *persistent_;
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
    // Scenes hold whole trees by their roots, so the topmost parent moves, with everything below
    // it.
    GameObject* root = &obj;
    while (root->Parent()) root = root->Parent();
    Scene& target = PersistentScene();
    // A root that is already persistent stays where it is instead of being taken out and added
    // again.
    if (&root->GetScene() == &target) return;
    target.AddRoot(root->GetScene().TakeRoot(*root));
}

void Engine::RequestSceneChange(std::function<void()> load) {
    // Between frames the load runs at once. Inside a frame it has to wait, because it would free
    // objects whose methods may still be running.
    if (!inFrame_) {
        load();
        return;
    }
    sceneChanges_.push_back(std::move(load));
}

void Engine::SetPrefsStore(PrefsStore* store) {
    services_.Provide<PrefsStore>(store);
    // The engine does not own the store passed in. A store it does own is freed after the service
    // has been switched, and kept if it is the very one passed.
    if (ownedPrefs_ && ownedPrefs_.get() != store) ownedPrefs_.reset();
}

PrefsStore* Engine::GetPrefsStore() const { return services_.Find<PrefsStore>(); }

bool Engine::OpenPreferences(const std::string& dataDirectory, std::string& error, std::string* notice) {
    GamePrefsOpenResult opened = OpenGamePrefsStore(dataDirectory);
    if (!opened) {
        // On failure the store in use stays in place, and notice is not touched.
        error = opened.error;
        return false;
    }
    if (notice) *notice = opened.notice;
    AdoptPrefsStore(std::move(opened.store));
    return true;
}

void Engine::AdoptPrefsStore(std::unique_ptr<PrefsStore> store) {
    // The service is switched first, because the assignment below frees the previously owned
    // store.
    services_.Provide<PrefsStore>(store.get());
    ownedPrefs_ = std::move(store);
}

// --- frame loop ---------------------------------------------------------------------------

void Engine::AdvanceClock() {
    // Without the real clock each frame lasts frameStep, however long it took to compute.
    float dt = options_.frameStep;
    if (options_.realClock) {
        auto now = std::chrono::steady_clock::now();
        dt = std::min(std::chrono::duration<float>(now - lastTick_).count(), kMaxRealFrame);
        lastTick_ = now;
    }
    time_.unscaledDeltaTime = dt;
    // Only the scaled clock follows the time scale: with dt = 0.02 and a scale of 0.5, scaledTime
    // grows by 0.01 and realTime by 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.realTime += dt;
    time_.scaledTime += time_.deltaTime;
    ++time_.frameCount;
    // The scheduler has a clock of its own, which must be brought up to date before any phase runs
    // routines.
    auto& clock = routines_.MutableClock();
    clock.frame = time_.frameCount;
    clock.scaledTime = time_.scaledTime;
    clock.realTime = time_.realTime;
}

void Engine::Tick() {
    // The frame's code reaches this engine through the static services.
    Engine* outer = std::exchange(g_ticking, this);
    inFrame_ = true;
    AdvanceClock();
    for (FramePhase phase : kFramePhases) RunPhase(phase);
    if (PrefsStore* prefs = GetPrefsStore()) prefs->ReportLateFailures();
    inFrame_ = false;
    while (!sceneChanges_.empty()) {
        // The list is moved out so that the one being walked cannot grow. inFrame_ is already
        // false, so a change requested by one of these loads runs at once and does not queue.
        auto changes = std::move(sceneChanges_);
        sceneChanges_.clear();
        for (auto& change : changes) change();
    }
    // Restored rather than cleared, so a Tick made from inside another engine's Tick leaves that
    // engine current again.
    g_ticking = outer;
}

void Engine::RunPhase(FramePhase phase) {
    const float dt = time_.deltaTime, unscaled = time_.unscaledDeltaTime;
    switch (phase) {
        case FramePhase::Input: ForEachSystemIn(phase, [](EngineSystem& s) { s.BeginFrame(); }); break;
        case FramePhase::Fixed: RunFixedSteps(); break;
        case FramePhase::Update:
            // Comes before the updates, so that a component's Start precedes its first Update.
            RunPendingStarts();
            updates_.RunUpdate();
            break;
        case FramePhase::Routines: routines_.UpdateFrame(); break;
        case FramePhase::Simulation: ForEachSystemIn(phase, [dt](EngineSystem& s) { s.FrameUpdate(dt); }); break;
        case FramePhase::Tweens:
            ForEachSystemIn(phase, [dt, unscaled](EngineSystem& s) { s.TweenUpdate(dt, unscaled); });
            break;
        case FramePhase::Camera:
            ForEachSystemIn(phase, [dt, unscaled](EngineSystem& s) { s.CameraUpdate(dt, unscaled); });
            break;
        case FramePhase::Late:
            updates_.RunLateUpdate();
            // Destroyed objects stay in existence through the late updates and are gone before the
            // render phase.
            ProcessDestroys();
            break;
        case FramePhase::Render: ForEachSystemIn(phase, [](EngineSystem& s) { s.EndFrame(); }); break;
    }
}

void Engine::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    // A step of zero or less would never catch up with the scaled clock.
    if (step <= 0) return;
    // Runs as many whole steps as fit and leaves the rest for later: with a step of 0.02 and 0.05
    // seconds to cover, two steps run and 0.01 remains. The small tolerance keeps rounding in the
    // summed times from delaying a step that is due.
    for (int steps = 0; time_.fixedTime + step <= time_.scaledTime + 1e-9; ++steps) {
        if (steps == kMaxFixedStepsPerFrame) {
            Log::Warning("The frame needs more than " + std::to_string(kMaxFixedStepsPerFrame) +
                         " fixed steps (time scale " + std::to_string(time_.timeScale) + "); the rest is skipped");
            // Moves the fixed clock up to the scaled one. If the backlog stayed, the following
            // frames would have to work through it too.
            time_.fixedTime = time_.scaledTime;
            break;
        }
        // Components enabled since the last Start phase start first, so none misses a step.
        RunPendingStarts();
        time_.fixedTime += step;
        // While this is set, Time::DeltaTime and Time::TimeSinceStart answer with the fixed step
        // and the fixed clock.
        time_.inFixedStep = true;
        updates_.RunFixedUpdate();
        ForEachSystemIn(FramePhase::Fixed, [this](EngineSystem& s) { s.FixedStep(time_.fixedDeltaTime); });
        // Counted before the fixed routines run, so they see this step in their clock.
        ++routines_.MutableClock().fixedStep;
        routines_.UpdateFixed();
        time_.inFixedStep = false;
    }
}

void Engine::RunPendingStarts() {
    // By index, since a Start may enable more components (they start in this same pass);
    // a component destroyed meanwhile leaves a null behind.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        // Cleared even if the component is then skipped, so one that was switched off before its
        // Start is queued again when it next becomes live.
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || !c->live_) continue;
        // Set before the call, so a Start that switches its own component off and on does not
        // queue a second Start.
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
    // A burst (a whole wave made in one frame) leaves a list far bigger than a frame's starts
    // need: let it go rather than hold it for the rest of the scene.
    constexpr size_t kKeptStarts = 8192;
    // clear() keeps the capacity; the swap with an empty temporary releases it.
    if (pendingStarts_.capacity() > kKeptStarts) std::vector<Component*>().swap(pendingStarts_);
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick();
}

void Engine::AdvanceSeconds(float seconds) {
    // With a frameStep of 0.02 and a time scale of 0.5, a frame covers 0.01 scaled seconds, so one
    // second takes about 100 frames.
    float perFrame = options_.frameStep * time_.timeScale;
    // At a time scale of zero the scaled clock would never reach its target, so real seconds are
    // counted instead.
    if (perFrame <= 0) {
        AdvanceRealSeconds(seconds);
        return;
    }
    double target = time_.scaledTime + seconds;
    while (time_.scaledTime < target - 1e-6) Tick();
}

void Engine::AdvanceRealSeconds(float seconds) {
    double target = time_.realTime + seconds;
    while (time_.realTime < target - 1e-6) Tick();
}

// --- components ---------------------------------------------------------------------------

void Engine::OnComponentLive(Component& c) {
    updates_.Register(c);
    // started_ rules out a second Start after a later activation, and startQueued_ a second entry
    // when the component is switched off and on before the pass.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        // Remembers the position, so a destroy can blank this entry without searching the list.
        c.startSlot_ = static_cast<std::uint32_t>(pendingStarts_.size());
        pendingStarts_.push_back(&c);
    }
}

// A waiting Start entry may stay in the list, since RunPendingStarts passes over components that
// are not live.
void Engine::OnComponentNotLive(Component& c) { updates_.Unregister(c); }

// --- destruction --------------------------------------------------------------------------

void Engine::Destroy(GameObject& obj) {
    // Repeated calls queue the object once.
    if (obj.destroyQueued_) return;
    obj.destroyQueued_ = true;
    destroyQueue_.emplace_back(&obj, obj.Life());
}

void Engine::Destroy(Component& c) {
    if (c.destroyQueued_ || c.destroyed_) return;
    c.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(&c, c.Life());
}

void Engine::ProcessDestroys() {
    // Queued things may be freed before their turn (with their object, or by a scene unload),
    // so each entry carries a watch taken when it was queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Hooks that run below may queue more destroys, so each queue is moved out before it is
        // walked, and the outer loop goes on until both stay empty. Components go first, then
        // whole objects.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& [c, watch] : components) {
            if (!watch.IsAlive() || c->destroyed_) continue;  // went with its object
            GameObject& obj = c->GetGameObject();
            DestroyComponentNow(*c);
            // Dropping the owning pointer frees the component, which is why it comes after its
            // hooks have run.
            std::erase_if(obj.components_, [c = c](const auto& p) { return p.get() == c; });
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& [o, watch] : objects)
            if (watch.IsAlive()) DestroyNow(*o);
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // Deactivation comes first, before the component is marked destroyed. After that its routines,
    // update slots and waiting Start are removed, so the engine will not call it again, and
    // OnDestroy and the end of its subscriptions follow.
    if (c.live_) c.GetGameObject().DeactivateComponent(c);
    // Set before OnDestroy runs, so a destroy or SetEnabled call made from that hook has no
    // further effect.
    c.destroyed_ = true;
    c.StopAllCoroutines();
    updates_.Unregister(c);
    if (c.startQueued_) {
        // Blanked and not erased, because erasing would shift the positions that later components
        // remember.
        pendingStarts_[c.startSlot_] = nullptr;  // the list only grows until the pass clears it
        c.startQueued_ = false;
    }
    // A component that never had Awake gets no OnDestroy either.
    if (c.awoken_) c.OnDestroy();
    c.DropSubscriptions(false);
    c.life_.Kill();
}

void Engine::DestroyNow(GameObject& obj) {
    // Deactivation goes through the tree while it is still whole; OnDestroy hooks run only
    // afterwards, in RetireObject.
    if (obj.activeInHierarchy_) obj.PropagateActive(false);
    RetireObject(obj);
    std::unique_ptr<GameObject> owned = obj.Detach();
    // Freed here: children and components go with it.
}

void EngineInternals::DestroyNow(Engine& engine, GameObject& obj) {
    // A raise in progress may still have this object's methods on the call stack, so the immediate
    // free becomes an ordinary queued destroy.
    if (DispatchDepth::Current() > 0) {
        Log::Warning("'" + obj.Path() + "' cannot be freed during an event raise; it is destroyed at the end of the frame");
        engine.Destroy(obj);
        return;
    }
    engine.DestroyNow(obj);
}

void Engine::RetireObject(GameObject& obj) {
    // Marks objects that were not queued themselves, such as children, so a Destroy call on them
    // from a hook is ignored.
    obj.destroyQueued_ = true;
    // By index: an OnDestroy may add components or children to the dying object.
    for (size_t i = 0; i < obj.components_.size(); ++i) DestroyComponentNow(*obj.components_[i]);
    // Children follow after the object's own components, so a parent's OnDestroy hooks run before
    // those of its children.
    for (size_t i = 0; i < obj.children_.size(); ++i) RetireObject(*obj.children_[i]);
    obj.life_.Kill();
}

// --- application messages -----------------------------------------------------------------

void Engine::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    // The components are collected before the first call, because fn may destroy objects or
    // replace the scene. The watches skip those that died meanwhile, while one that was merely
    // disabled is still called.
    std::vector<LifeWatch> watches;
    std::vector<Component*> live;
    auto collect = [&](Scene* scene) {
        if (!scene) return;
        for (size_t r = 0; r < scene->RootCount(); ++r)
            for (Component* c : scene->Root(r).GetComponentsInChildren<Component>())
                if (c->IsActiveAndEnabled()) {
                    live.push_back(c);
                    watches.push_back(c->Life());
                }
    };
    // Persistent objects are told before those of the active scene; either scene may be absent.
    collect(persistent_.get());
    collect(active_.get());
    for (size_t i = 0; i < live.size(); ++i)
        if (watches[i].IsAlive()) fn(*live[i]);
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

// These reach the engine through the object's own scene, so they work on the right one even when
// another engine is current.
void Destroy(GameObject& obj) { obj.GetScene().GetEngine().Destroy(obj); }
void Destroy(Component& c) { c.GetScene().GetEngine().Destroy(c); }
void DontDestroyOnLoad(GameObject& obj) { obj.GetScene().GetEngine().DontDestroyOnLoad(obj); }

// --- time ---------------------------------------------------------------------------------

float Time::DeltaTime() {
    const auto& t = Engine::Current().GetTime();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Engine::Current().GetTime().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Engine::Current().GetTime().fixedDeltaTime; }
float Time::TimeSinceStart() {
    const auto& t = Engine::Current().GetTime();
    // The clocks are summed as doubles and narrowed to float only here.
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.scaledTime);
}
float Time::RealtimeSinceStartup() { return static_cast<float>(Engine::Current().GetTime().realTime); }
float Time::TimeScale() { return Engine::Current().GetTime().timeScale; }
// Takes effect when the next frame advances the clock; the deltaTime of the running frame stays as
// it is.
void Time::SetTimeScale(float scale) { Engine::Current().GetTime().timeScale = scale; }
std::uint64_t Time::FrameCount() { return Engine::Current().GetTime().frameCount; }

}  // namespace bulwark
