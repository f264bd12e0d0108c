#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/FieldProblem.h"
#include "platform/core/LifeToken.h"
#include "platform/core/SmallBlocks.h"
#include "platform/events/Subscription.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class GameObject;
class Transform;
class Scene;
class Container;
class Collider;
struct Collision;

// Which per-frame and contact hooks a component class overrides, so the engine only calls those.
enum ComponentHooks : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookTriggers = 1u << 3,    // any of OnTriggerEnter, OnTriggerStay, OnTriggerExit
    kHookCollisions = 1u << 4,  // OnCollisionEnter or OnCollisionExit
    kHookAll = kHookUpdate | kHookLateUpdate | kHookFixedUpdate | kHookTriggers | kHookCollisions,
};

// A behaviour attached to one GameObject. Lifecycle (all hooks empty by default):
// Awake once when its object is first active in the hierarchy; OnEnable on each activation;
// Start once before its first Update; OnDisable on deactivation; OnDestroy when destroyed.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // From the small-object blocks: a scene holds thousands of components.
    static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { SmallBlocks::Free(p, size); }

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    // The ComponentHooks its class overrides.
    std::uint32_t Hooks() const { return hooks_; }

    bool IsAlive() const { return life_.IsAlive(); }
    LifeWatch Life() const { return life_.Watch(); }

    template <class T>
    T* GetComponent() const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool HasRoutines() const { return extras_ && !extras_->routines.empty(); }

    // Listens to an event or callback list with a method of this component (or a callable owned
    // by it) for the component's life:
    //   Subscribe(receiver.Died, &HealthView::OnDied);
    // The listener is owned by the component, so once the component is destroyed the list skips
    // it and sweeps it out at its next raise; nothing is kept for it here (an enemy has a dozen).
    // SubscribeWhileEnabled takes it out right after OnDisable; call it from OnEnable.
    template <class... Args, class Listener>
    void Subscribe(ListenerList<Args...>& list, Listener&& listener) {
        list.Add(OwnerFor(listener), std::forward<Listener>(listener));
    }
    template <class... Args, class Listener>
    void SubscribeWhileEnabled(ListenerList<Args...>& list, Listener&& listener) {
        Keep(Subscription::To(list, OwnerFor(listener), std::forward<Listener>(listener)), true);
    }

    virtual void Inject(Container&) {}
    // Runs when content has read the component's fields and resolved its references; each
    // problem is a load error at its field.
    virtual void CheckFields(std::vector<FieldProblem>& /*problems*/) const {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // The hooks a class overrides, found at compile time.
    template <class T>
    static constexpr std::uint32_t HooksOf() {
        std::uint32_t hooks = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kHookFixedUpdate;
        using TriggerHook = void (Component::*)(Collider&);
        if (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
            !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
            !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
            hooks |= kHookTriggers;
        using CollisionHook = void (Component::*)(const Collision&);
        if (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
            !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
            hooks |= kHookCollisions;
        return hooks;
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class UpdateLists;
    friend class RoutineScheduler;

    struct KeptSubscription {
        Subscription subscription;
        bool whileEnabled;
    };
    template <class C, class R, class... A>
    C* OwnerFor(R (C::*)(A...)) {
        static_assert(std::is_base_of_v<Component, C>, "subscribe a method of this component");
        return static_cast<C*>(this);
    }
    template <class F>
    Component* OwnerFor(const F&) {
        return this;
    }
    void Keep(Subscription s, bool whileEnabled);
    void DropSubscriptions(bool whileEnabledOnly);

    void AttachRoutine(std::uint64_t id) { Extras().routines.push_back(id); }
    void DetachRoutine(std::uint64_t id);

    // What only some components ever have (routines, kept subscriptions), made on first use and
    // kept, so the many components that never start a routine or subscribe stay small.
    struct Extra {
        std::vector<std::uint64_t> routines;
        std::vector<KeptSubscription> subscriptions;
    };
    Extra& Extras();

    GameObject* gameObject_ = nullptr;
    LifeToken life_;
    std::unique_ptr<Extra> extras_;
    std::uint32_t hooks_ = kHookAll;
    std::uint32_t updateSlot_ = UINT32_MAX;
    std::uint32_t lateSlot_ = UINT32_MAX;
    std::uint32_t fixedSlot_ = UINT32_MAX;
    std::uint32_t startSlot_ = 0;  // index in the engine's pending-Start list while queued
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
};

}  // namespace bulwark

#include "platform/core/GameObject.h"

namespace bulwark {
// Inline: read on every hot path of every component.
inline Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
inline Scene& Component::GetScene() const { return gameObject_->GetScene(); }

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace bulwark
