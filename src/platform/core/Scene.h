#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Container.h"

namespace bulwark {

class Engine;
class GameObject;
class Template;

// A loaded scene: owns its root objects (which own their children) and its DI container.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    Engine& GetEngine() const { return *engine_; }
    Container& GetContainer() { return container_; }

    // A new active object at the origin, under `parent` or at the root.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    size_t RootCount() const { return roots_.size(); }
    GameObject& Root(size_t i) const { return *roots_[i]; }
    // "Root/Child/..." from the scene root.
    GameObject* Find(std::string_view path) const;

    // Objects created between BeginBuild and EndBuild run no lifecycle hook until EndBuild,
    // which (when asked) runs the scene's installers and injects every new component first,
    // then runs Awake and OnEnable of the active ones in creation order. Builds nest.
    void BeginBuild();
    void EndBuild(bool inject);
    bool IsBuilding() const { return buildDepth_ > 0; }

    // Builds a template and awakes its objects if active. Not injected unless asked.
    GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr, bool inject = false);

    // Destroys every object at once (scene unload).
    void DestroyAllNow();

private:
    friend class GameObject;
    friend class Engine;

    std::unique_ptr<GameObject> TakeRoot(GameObject& obj);
    void AddRoot(std::unique_ptr<GameObject> obj);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    Container container_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> built_;
    int buildDepth_ = 0;
};

}  // namespace bulwark
