/*
 * Makes objects, holds their hooks back while a build is open, and ends them. CreateObject lists
 * what it makes in built_ while buildDepth_ is above zero; the outermost EndBuild takes that list
 * through installing, injecting and activation. Instantiate wraps a template's Build in this pair.
 * Roots are owned through roots_, children through their parent's children_.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/di/Installer.h"

namespace bulwark {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAllNow(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ref.building_ = buildDepth_ > 0;
    if (ref.building_) built_.push_back(&ref);
    if (parent) {
        ref.scene_ = parent->scene_;
        ref.parent_ = parent;
        ref.transform_.SetParentLink(&parent->transform_);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        ref.activeInHierarchy_ = true;
        roots_.push_back(std::move(obj));
    }
    return ref;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // A failed search goes on to later roots of the same name: for "A/B", a first A without B
        // does not hide a second A that has it.
        if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::BeginBuild() { ++buildDepth_; }

// Only the call that brings the depth to zero does the work, so its inject flag decides for the
// nested builds too; with no build open it does nothing.
void Scene::EndBuild(bool inject) {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Moved out first, so a build opened by a hook below collects its own objects.
    std::vector<GameObject*> built = std::move(built_);
    built_.clear();
    for (GameObject* o : built) o->building_ = false;
    if (inject) {
        for (GameObject* o : built)
            for (size_t i = 0; i < o->ComponentCount(); ++i)
                if (auto* installer = dynamic_cast<Installer*>(&o->ComponentAt(i)))
                    installer->InstallBindings(container_);
        // A second pass, so a component can receive what an installer on a later object binds.
        for (GameObject* o : built)
            for (size_t i = 0; i < o->ComponentCount(); ++i) o->ComponentAt(i).Inject(container_);
    }
    GameObject::RunActivation(built, true);
}

GameObject& Scene::Instantiate(const Template& tmpl, GameObject* parent, bool inject) {
    BeginBuild();
    GameObject& root = tmpl.Build(*this, parent);
    EndBuild(inject);
    return root;
}

// Looks at roots_ afresh each turn, so a root added during the destruction goes too.
void Scene::DestroyAllNow() {
    while (!roots_.empty()) engine_->DestroyNow(*roots_.back());
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &obj; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::AddRoot(std::unique_ptr<GameObject> obj) {
    if (obj->scene_ != this) obj->SetSceneRecursive(*this);
    obj->parent_ = nullptr;
    obj->transform_.SetParentLink(nullptr);
    roots_.push_back(std::move(obj));
}

GameObject& CodeTemplate::Build(Scene& scene, GameObject* parent) const {
    GameObject& root = scene.CreateObject(name_, parent);
    if (builder_) builder_(root);
    return root;
}

}  // namespace bulwark
