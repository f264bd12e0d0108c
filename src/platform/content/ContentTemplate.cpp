/*
 * Places template instances in a scene, after first building each template once in a throwaway
 * scene to collect its errors. Check runs that trial and caches the result; Build calls Check and
 * hands the outcome to BuildChecked, which builds for real or puts down an empty object.
 * OverriddenTemplate takes the same path with its own overrides and cache, over a base it does not
 * own and that must outlive it.
 */
#include "platform/content/ContentTemplate.h"

#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

namespace {

constexpr const char* kCodeOverrides = "<overrides set in code>";

LoadErrors BuildAside(const ContentTemplate& tmpl, const Json* overrides) {
    LoadErrors errors;
    Scene aside(tmpl.Library().GetEngine(), "<template check>");
    // Never ended: nothing built here runs a hook, and the scene frees it all.
    aside.BeginBuild();
    ContentBuilder builder(tmpl.Library(), aside, errors);
    builder.BuildTemplate(tmpl, nullptr, overrides, kCodeOverrides);
    builder.ResolveReferences();
    return errors;
}

GameObject& BuildChecked(const ContentTemplate& tmpl, const Json* overrides, const LoadErrors& problems, Scene& scene,
                         GameObject* parent) {
    if (!problems.empty()) {
        Log::Error("Template '" + tmpl.Name() + "' has errors; placing an empty object instead:\n" +
                   FormatErrors(problems));
        return scene.CreateObject(tmpl.Name(), parent);
    }
    LoadErrors errors;
    scene.BeginBuild();
    ContentBuilder builder(tmpl.Library(), scene, errors);
    GameObject* root = builder.BuildTemplate(tmpl, parent, overrides, kCodeOverrides);
    // References are filled before EndBuild, so that the hooks of the new objects find them set.
    builder.ResolveReferences();
    scene.EndBuild(false);
    if (!errors.empty()) Log::Error(FormatErrors(errors));
    return root ? *root : scene.CreateObject(tmpl.Name(), parent);
}

}  // namespace

ContentTemplate::ContentTemplate(ContentLibrary& library, std::string name, Json root)
    : library_(&library), name_(std::move(name)), file_(ContentFileName("templates", name_)), root_(std::move(root)) {}

const LoadErrors& ContentTemplate::Check() const {
    static const LoadErrors kNone;
    if (checked_) return *checked_;
    // A template whose fields refer to itself (an enemy that spawns its own kind) is fine.
    if (checking_) return kNone;
    // While the trial runs, a nested Check of this template gets the empty kNone instead of
    // recursing without end; the outer call still gathers and stores the errors.
    checking_ = true;
    LoadErrors errors = BuildAside(*this, nullptr);
    checking_ = false;
    checked_ = std::move(errors);
    return *checked_;
}

GameObject& ContentTemplate::Build(Scene& scene, GameObject* parent) const {
    return BuildChecked(*this, nullptr, Check(), scene, parent);
}

OverriddenTemplate::OverriddenTemplate(const ContentTemplate& base, Json overrides)
    : base_(&base), overrides_(std::move(overrides)) {}

const LoadErrors& OverriddenTemplate::Check() const {
    // Kept apart from the base's own result, since the overrides can bring errors the base does
    // not have.
    if (!checked_) checked_ = BuildAside(*base_, &overrides_);
    return *checked_;
}

GameObject& OverriddenTemplate::Build(Scene& scene, GameObject* parent) const {
    return BuildChecked(*base_, &overrides_, Check(), scene, parent);
}

}  // namespace bulwark
