#pragma once

#include <optional>
#include <string>

#include "platform/content/FieldKind.h"
#include "platform/content/LoadError.h"
#include "platform/core/Template.h"

namespace bulwark {

class ContentLibrary;

// An object template read from templates/<name>.json: the file is one object entry, like a
// scene's, with children. References inside it point into each instance.
class ContentTemplate final : public Template {
public:
    ContentTemplate(ContentLibrary& library, std::string name, Json root);

    const std::string& Name() const override { return name_; }
    const std::string& File() const { return file_; }
    const Json& Root() const { return root_; }
    ContentLibrary& Library() const { return *library_; }

    // A template with errors builds one empty object of its name and logs them.
    GameObject& Build(Scene& scene, GameObject* parent) const override;
    // The errors a build would meet; found once, by building it aside.
    const LoadErrors& Check() const;

private:
    ContentLibrary* library_;
    std::string name_;
    std::string file_;
    Json root_;
    mutable std::optional<LoadErrors> checked_;
    mutable bool checking_ = false;
};

// A content template with field overrides set in code, in the form of a scene entry's
// "overrides": {"Enemy": {"speed": 3}, "Model:Renderer": {"color": "#FF0000FF"}}.
class OverriddenTemplate final : public Template {
public:
    OverriddenTemplate(const ContentTemplate& base, Json overrides);

    const std::string& Name() const override { return base_->Name(); }
    GameObject& Build(Scene& scene, GameObject* parent) const override;
    const LoadErrors& Check() const;

private:
    const ContentTemplate* base_;
    Json overrides_;
    mutable std::optional<LoadErrors> checked_;
};

}  // namespace bulwark
