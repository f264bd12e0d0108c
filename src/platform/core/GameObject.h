#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/SmallBlocks.h"
#include "platform/core/Transform.h"

namespace bulwark {

class Component;
class Scene;

// A scene object: a name, a layer, an active flag, a place in the hierarchy, one Transform and
// the components it owns. Objects are made by their Scene (CreateObject) and owned by their parent.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // From the small-object blocks: a scene holds thousands of objects.
    static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { SmallBlocks::Free(p, size); }

    const std::string& Name() const { return *name_; }
    void SetName(std::string name);
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const;
    void SetTag(std::string tag);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }

    GameObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject& Child(size_t i) const { return *children_[i]; }
    // Moves this object under `parent` (nullptr: the scene root), at the end of its children.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsDescendantOf(const GameObject& other) const;
    // A child by name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string Path() const;

    bool IsAlive() const { return life_.IsAlive(); }
    LifeWatch Life() const { return life_.Watch(); }
    bool IsDestroyQueued() const { return destroyQueued_; }

    // Adds a component. `init` sets its editor fields before Awake and OnEnable run, which they
    // do at once when the object is active (and the scene is not being built).
    template <class T, class Init = std::nullptr_t>
    T& AddComponent(Init&& init = nullptr);
    Component& AddComponent(std::unique_ptr<Component> component, std::uint32_t hooks,
                            const std::function<void(Component&)>& init = {});

    size_t ComponentCount() const { return components_.size(); }
    // The contact hooks (kHookTriggers, kHookCollisions) of any component it has had, so the
    // physics passes over objects that take no contacts without looking at their components.
    std::uint32_t ContactHooks() const { return contactHooks_; }
    Component& ComponentAt(size_t i) const { return *components_[i]; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object and its descendants (active ones only unless asked), depth-first pre-order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    void PropagateActive(bool active);
    void MarkActive(bool active, std::vector<GameObject*>& changed);
    // Runs the activation (or deactivation) calls of objects already marked, in list order.
    // Both a run-time SetActive and the end of a scene build go through here.
    static void RunActivation(const std::vector<GameObject*>& objects, bool active);
    // The same for the entries [begin, end) of the activation stack (see the .cpp).
    static void RunActivation(size_t begin, size_t end, bool active);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void RunLifecycleIfReady(Component& c);
    void ForEachInChildren(bool includeInactive, const std::function<void(const GameObject&)>& fn) const;
    std::unique_ptr<GameObject> Detach();
    void Attach(std::unique_ptr<GameObject> self, GameObject* parent);
    void SetSceneRecursive(Scene& scene);

    Scene* scene_;
    const std::string* name_;  // kept once for all objects of that name (every enemy's "HealthBar")
    std::unique_ptr<std::string> tag_;  // null while untagged, as nearly every object is
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    LifeToken life_;
    int layer_ = 0;
    std::uint32_t contactHooks_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool building_ = false;  // made by a scene build that has not ended yet
};

}  // namespace bulwark

#include "platform/core/Component.h"

namespace bulwark {

template <class T, class Init>
T& GameObject::AddComponent(Init&& init) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    if constexpr (std::is_same_v<std::decay_t<Init>, std::nullptr_t>) {
        AddComponent(std::move(owned), Component::HooksOf<T>());
    } else {
        AddComponent(std::move(owned), Component::HooksOf<T>(),
                     [&init](Component& c) { init(static_cast<T&>(c)); });
    }
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInChildren(includeInactive, [&](const GameObject& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInChildren(includeInactive, [&](const GameObject& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace bulwark
