#include "platform/core/GameObject.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace bulwark {

namespace {
// Object names, each kept once for the whole run: an object holds a pointer to its name's text.
// Names come from content and code, so the set stays as small as the game's vocabulary.
const std::string* InternName(std::string name) {
    static auto* names = new std::unordered_set<std::string>;  // never freed: names outlive main's statics
    return &*names->insert(std::move(name)).first;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(InternName(std::move(name))), transform_(*this) {}

void GameObject::SetName(std::string name) { name_ = InternName(std::move(name)); }

const std::string& GameObject::Tag() const {
    static const std::string untagged;
    return tag_ ? *tag_ : untagged;
}

void GameObject::SetTag(std::string tag) {
    if (tag.empty())
        tag_.reset();
    else
        tag_ = std::make_unique<std::string>(std::move(tag));
}

GameObject::~GameObject() {
    life_.Kill();
    // Children first, then components, while the parent chain is still intact.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool effective = active && (!parent_ || parent_->activeInHierarchy_);
    if (effective != activeInHierarchy_) PropagateActive(effective);
}

namespace {
// The objects a state change reaches and their watches. Changes made from hooks stack their
// lists on the same buffers, so (de)activating pooled objects allocates nothing once grown.
std::vector<GameObject*> changedStack;
std::vector<LifeWatch> watchStack;
}  // namespace

void GameObject::PropagateActive(bool active) {
    // The whole subtree takes its new state before any hook runs, so a component that collects
    // its active children on Awake finds them; then the calls go parent first, children in order.
    const size_t begin = changedStack.size();
    MarkActive(active, changedStack);
    const size_t end = changedStack.size();
    for (size_t k = begin; k < end; ++k) watchStack.push_back(changedStack[k]->Life());
    RunActivation(begin, end, active);
    changedStack.resize(begin);
    watchStack.resize(begin);
}

void GameObject::MarkActive(bool active, std::vector<GameObject*>& changed) {
    activeInHierarchy_ = active;
    changed.push_back(this);
    for (auto& ch : children_) {
        bool effective = active && ch->activeSelf_;
        if (ch->activeInHierarchy_ != effective) ch->MarkActive(effective, changed);
    }
}

void GameObject::RunActivation(const std::vector<GameObject*>& objects, bool active) {
    const size_t begin = changedStack.size();
    for (GameObject* o : objects) {
        changedStack.push_back(o);
        watchStack.push_back(o->Life());
    }
    RunActivation(begin, changedStack.size(), active);
    changedStack.resize(begin);
    watchStack.resize(begin);
}

void GameObject::RunActivation(size_t begin, size_t end, bool active) {
    // A hook may destroy, reparent or flip objects of the list: watches tell which are still
    // there, and an object whose state a nested call has flipped back was finished by that call.
    // Nested calls grow the stacks, so entries are read by index.
    for (size_t k = begin; k < end; ++k) {
        GameObject* o = changedStack[k];
        if (!watchStack[k].IsAlive() || o->building_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (!watchStack[k].IsAlive() || o->activeInHierarchy_ != active) break;
            Component& c = *o->components_[i];
            if (active) {
                o->RunLifecycleIfReady(c);
            } else {
                o->DeactivateComponent(c);
                c.StopAllCoroutines();
            }
        }
    }
}

void GameObject::RunLifecycleIfReady(Component& c) {
    if (c.destroyed_ || building_ || !activeInHierarchy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.destroyed_) ActivateComponent(c);
}

void GameObject::ActivateComponent(Component& c) {
    if (c.live_ || !activeInHierarchy_ || !c.enabled_) return;
    c.live_ = true;
    scene_->GetEngine().OnComponentLive(c);
    c.OnEnable();
}

void GameObject::DeactivateComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    scene_->GetEngine().OnComponentNotLive(c);
    c.OnDisable();
    c.DropSubscriptions(true);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::uint32_t hooks,
                                    const std::function<void(Component&)>& init) {
    Component& c = *component;
    c.gameObject_ = this;
    c.hooks_ = hooks;
    contactHooks_ |= hooks & (kHookTriggers | kHookCollisions);
    components_.push_back(std::move(component));
    if (init) init(c);
    RunLifecycleIfReady(c);
    return c;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsDescendantOf(*this))) {
        Log::Error("Cannot parent '" + *name_ + "' under its own descendant '" + *parent->name_ + "'");
        return;
    }
    Vector3 worldPos = transform_.Position();
    Quaternion worldRot = transform_.Rotation();
    Vector3 worldScale = transform_.LossyScale();

    std::unique_ptr<GameObject> self = Detach();
    Attach(std::move(self), parent);

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        transform_.SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    bool effective = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (effective != activeInHierarchy_) PropagateActive(effective);
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (!parent_) return scene_->TakeRoot(*this);
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    transform_.SetParentLink(nullptr);
    return self;
}

void GameObject::Attach(std::unique_ptr<GameObject> self, GameObject* parent) {
    if (!parent) {
        scene_->AddRoot(std::move(self));
        return;
    }
    parent_ = parent;
    if (parent->scene_ != scene_) SetSceneRecursive(*parent->scene_);
    parent->children_.push_back(std::move(self));
    transform_.SetParentLink(&parent->transform_);
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& ch : current->children_)
            if (*ch->name_ == name) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + *name_ : *name_;
}

void GameObject::ForEachInChildren(bool includeInactive, const std::function<void(const GameObject&)>& fn) const {
    fn(*this);
    for (const auto& ch : children_)
        if (includeInactive || ch->activeInHierarchy_) ch->ForEachInChildren(includeInactive, fn);
}

}  // namespace bulwark
