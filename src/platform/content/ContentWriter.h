#pragma once

#include "platform/content/FieldKind.h"

namespace bulwark {

class Scene;

// Writes what the loader reads: fields, components, objects, scenes and data assets, in the
// form of content files. References are written as paths from the scene root.
class SceneWriteContext : public WriteContext {
public:
    Json WriteRecord(const void* record, const reflection::RecordOps& ops) override;
    std::string ObjectReference(const GameObject& obj) override;
    std::string ComponentReference(const Component& c) override;
    std::string AssetName(const DataAsset& asset) override;
    std::string TemplateName(const Template& tmpl) override;
};

// {"field": value, ...} through `reflect`.
Json WriteFields(const void* object, void (*reflect)(void*, FieldSet&), WriteContext& out);
// {"type": "Wave", fields...}; null for a component class that is not registered.
Json WriteComponent(const Component& c, WriteContext& out);
Json WriteObject(const GameObject& obj, WriteContext& out);
Json WriteScene(const Scene& scene);
Json WriteAsset(const DataAsset& asset, WriteContext& out);

}  // namespace bulwark
