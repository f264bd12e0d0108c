/*
 * Turns live objects into the JSON of content files: WriteScene goes over the roots, WriteObject
 * recurses through children, WriteComponent finds the registered type, and WriteFields lets its
 * reflect function visit the fields. FieldWriter receives those visits and asks the field's kind
 * for the value. A kind comes back to the WriteContext for nested records and references, and
 * SceneWriteContext sends records through WriteFields again.
 */
#include "platform/content/ContentWriter.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

namespace bulwark {

namespace {

class FieldWriter final : public FieldSet {
public:
    FieldWriter(Json& out, WriteContext& ctx) : out_(out), ctx_(ctx) {}
    void Visit(std::string_view name, void* member, const FieldKind& kind) override {
        out_[std::string(name)] = kind.Write(member, ctx_);
    }

private:
    Json& out_;
    WriteContext& ctx_;
};

Json Vec(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }

}  // namespace

Json WriteFields(const void* object, void (*reflect)(void*, FieldSet&), WriteContext& out) {
    Json fields = Json::object();
    FieldWriter writer(fields, out);
    // Reflect takes a mutable object; the writer only reads through it.
    if (reflect) reflect(const_cast<void*>(object), writer);
    // Without a reflect function this is an empty object, not null.
    return fields;
}

Json SceneWriteContext::WriteRecord(const void* record, const reflection::RecordOps& ops) {
    return WriteFields(record, ops.reflect, *this);
}

std::string SceneWriteContext::ObjectReference(const GameObject& obj) { return "@" + obj.Path(); }

std::string SceneWriteContext::ComponentReference(const Component& c) {
    const ReflectedType* type = TypeRegistry::Find(typeid(c));
    // An unregistered class has no type name to refer to, so the reference is empty.
    if (!type) return {};
    return "@" + c.GetGameObject().Path() + ":" + type->name;
}

std::string SceneWriteContext::AssetName(const DataAsset& asset) { return asset.Name(); }
std::string SceneWriteContext::TemplateName(const Template& tmpl) { return tmpl.Name(); }

Json WriteComponent(const Component& c, WriteContext& out) {
    const ReflectedType* type = TypeRegistry::Find(typeid(c));
    if (!type) return nullptr;
    // castComponent gives the void* that the type's reflect expects; one made straight from a
    // Component* could hold a different address under multiple inheritance.
    Json entry = WriteFields(type->castComponent(const_cast<Component*>(&c)), type->reflect, out);
    // Set after the fields, so it wins over a field named "type".
    entry["type"] = type->name;
    if (!c.Enabled()) entry["enabled"] = false;
    return entry;
}

// Apart from the name, a value is written only when it differs from its default: active, layer 0,
// no tag, zero position, identity rotation, unit scale. A key left out thus stands for that
// default.
Json WriteObject(const GameObject& obj, WriteContext& out) {
    Json entry = Json::object();
    entry["name"] = obj.Name();
    if (!obj.ActiveSelf()) entry["active"] = false;
    if (obj.Layer() != 0) entry["layer"] = obj.Layer();
    if (!obj.Tag().empty()) entry["tag"] = obj.Tag();
    const Transform& t = obj.GetTransform();
    if (t.LocalPosition() != Vector3::Zero()) entry["position"] = Vec(t.LocalPosition());
    const Quaternion& q = t.LocalRotation();
    // Compared number by number, so (0, 0, 0, -1), the same rotation as identity, is still
    // written.
    if (!(q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1)) entry["rotation"] = Json::array({q.x, q.y, q.z, q.w});
    if (t.LocalScale() != Vector3::One()) entry["scale"] = Vec(t.LocalScale());
    Json components = Json::array();
    for (size_t i = 0; i < obj.ComponentCount(); ++i) {
        Json c = WriteComponent(obj.ComponentAt(i), out);
        // Components of unregistered classes come back null and are left out.
        if (!c.is_null()) components.push_back(std::move(c));
    }
    if (!components.empty()) entry["components"] = std::move(components);
    if (obj.ChildCount()) {
        Json children = Json::array();
        for (size_t i = 0; i < obj.ChildCount(); ++i) children.push_back(WriteObject(obj.Child(i), out));
        entry["children"] = std::move(children);
    }
    return entry;
}

Json WriteScene(const Scene& scene) {
    SceneWriteContext out;
    Json objects = Json::array();
    for (size_t i = 0; i < scene.RootCount(); ++i) objects.push_back(WriteObject(scene.Root(i), out));
    return Json{{"objects", std::move(objects)}};
}

Json WriteAsset(const DataAsset& asset, WriteContext& out) {
    const ReflectedType* type = TypeRegistry::Find(typeid(asset));
    if (!type) return nullptr;
    Json doc = WriteFields(type->castAsset(const_cast<DataAsset*>(&asset)), type->reflect, out);
    doc["type"] = type->name;
    return doc;
}

}  // namespace bulwark
