#pragma once

#include <functional>
#include <string>

namespace bulwark {

class GameObject;
class Scene;

// Something that can be instantiated into a scene: an object template. Content files give one
// kind; code gives CodeTemplate.
class Template {
public:
    virtual ~Template() = default;
    virtual const std::string& Name() const = 0;
    // Builds the objects under `parent` (nullptr: the scene root) and returns the root.
    // Runs inside a scene build, so no lifecycle hook runs until the build ends.
    virtual GameObject& Build(Scene& scene, GameObject* parent) const = 0;
};

// A template written as a function that fills a fresh object.
class CodeTemplate final : public Template {
public:
    using Builder = std::function<void(GameObject&)>;
    CodeTemplate(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& Name() const override { return name_; }
    GameObject& Build(Scene& scene, GameObject* parent) const override;

private:
    std::string name_;
    Builder builder_;
};

}  // namespace bulwark
