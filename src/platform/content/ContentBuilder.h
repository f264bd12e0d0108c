#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/FieldKind.h"
#include "platform/content/LoadError.h"
#include "platform/content/ReadSession.h"
#include "platform/content/ReferenceTable.h"

namespace bulwark {

class ContentLibrary;
class ContentTemplate;
class Scene;

// Builds objects of scene and template files into a scene that is being built (between
// Scene::BeginBuild and EndBuild), so no hook runs here. References are collected while
// reading and resolved by ResolveReferences once everything is built.
class ContentBuilder final : public ReferenceSink {
public:
    ContentBuilder(ContentLibrary& library, Scene& scene, LoadErrors& errors);
    ~ContentBuilder() override;

    // A scene file: {"objects": [entry, ...]}.
    void BuildScene(const Json& doc, const std::string& file);
    // One instance of a template under `parent`; `overrides` as in a scene entry, written in
    // `overridesFile`. Null when the root could not be built.
    GameObject* BuildTemplate(const ContentTemplate& tmpl, GameObject* parent, const Json* overrides,
                              const std::string& overridesFile);
    void ResolveReferences();

    void ReferObject(ReadSession& at, std::string path, GameObject** slot) override;
    void ReferComponent(ReadSession& at, std::string path, std::string typeName, const reflection::PointerOps& ops,
                        void* slot) override;
    void AfterReferences(std::function<void()> fn) override;

private:
    // Field overrides of a template instance, by "Child/Path:Type" ("Type" for the root).
    struct Override {
        Json fields = Json::object();
        std::map<std::string, std::string> fileOf;  // field -> the file that set it
        std::map<std::string, BuildScope*> unitOf;  // field -> the unit its references resolve in
        std::string file;                           // where the key itself was written
        bool used = false;
        Override* outer = nullptr;  // the enclosing instance's entry this one came from
    };
    using Overrides = std::map<std::string, Override>;
    // Where an object entry sits in its instance: path from the instance root ("" for it).
    struct Place {
        BuildScope* unit;
        std::string unitPath;  // the parent's path in the unit ("" at the top)
        Overrides* overrides;  // of the instance being built, or null
        std::string rel;       // the parent's path from the instance root
        bool instanceRoot;
        int depth;
        std::string rename = {};  // the instance root's name, when the instance gives one
    };

    GameObject* BuildObject(const Json& entry, GameObject* parent, const Place& at);
    GameObject* BuildInstance(const Json& entry, GameObject* parent, const Place& at);
    GameObject* InstantiateInto(const ContentTemplate& tmpl, GameObject* parent, Overrides& overrides, int depth,
                                std::string rename);
    void ApplyProperties(const Json& entry, GameObject& obj, const std::string& file);
    void AddComponents(const Json& list, GameObject& obj, BuildScope& unit, Overrides* overrides, const std::string& rel);
    void AddComponent(const Json& entry, size_t index, GameObject& obj, BuildScope& unit, Overrides* overrides,
                      const std::string& rel, ReadSession& session);
    void BuildChildren(const Json& list, GameObject& obj, const Place& childPlace, const std::string& file);
    void ReadOverrides(const Json& value, Overrides& into, const std::string& file, GameObject* at, BuildScope* unit);
    // The unit a reference read now resolves in: the one whose file wrote the field.
    BuildScope* ReferenceUnit(const ReadSession& at) const;
    void InheritOverrides(Overrides* outer, const std::string& rel, Overrides& into);
    void ReportUnused(Overrides& overrides, const ContentTemplate& tmpl, GameObject& root);
    static GameObject* Find(const BuildScope& unit, const std::string& path);
    BuildScope& NewUnit(const std::string& file);
    void Error(const std::string& file, const GameObject* obj, std::string field, std::string message);
    void ErrorAtEntry(const std::string& file, const GameObject* parent, const Json& entry, std::string field,
                      std::string message);

    ContentLibrary& library_;
    Scene& scene_;
    LoadErrors& errors_;
    std::vector<std::unique_ptr<BuildScope>> units_;
    ReferenceTable references_;
    std::vector<std::string> templateStack_;
    BuildScope* currentUnit_ = nullptr;
    const std::map<std::string, BuildScope*>* fieldUnits_ = nullptr;
};

}  // namespace bulwark
