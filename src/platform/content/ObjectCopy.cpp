/*
 * Copies a live object tree in two passes: CopyTree creates the objects and components, then
 * CopyFields sends each component's fields through JSON and back. The second pass needs the maps
 * of the first to be complete, because a reference may point to an object created later than the
 * one that holds it. One CopyContext is both writer and reader and turns pointers into table
 * indices, so no reference is looked up by path or name. Instantiate wraps both passes in a single
 * scene build.
 */
#include "platform/content/ObjectCopy.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentWriter.h"
#include "platform/content/FieldKind.h"
#include "platform/content/FieldReader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace bulwark {

namespace {

// Writes references as tokens ("@#3") into tables of the targets, mapped to the copy when they
// lie in the copied tree; reads them back from the same tables.
class CopyContext final : public WriteContext, public ReadContext {
public:
    // CopyTree fills both maps before any field is written. A pointer that is not a key here is
    // kept as it is, which leaves references out of the tree on their old targets.
    std::unordered_map<const GameObject*, GameObject*> objects;  // original -> copy
    std::unordered_map<const Component*, Component*> components;

    // WriteContext
    Json WriteRecord(const void* record, const reflection::RecordOps& ops) override {
        return WriteFields(record, ops.reflect, *this);
    }
    // The choice between copy and original is made here, at writing; reading only fetches the
    // stored pointer. Lookup skips a leading "#" but not the "@", so that must be gone when the
    // path reaches ReferObject.
    std::string ObjectReference(const GameObject& obj) override {
        auto it = objects.find(&obj);
        return "@#" + Keep(objectTable_, it != objects.end() ? it->second : const_cast<GameObject*>(&obj));
    }
    std::string ComponentReference(const Component& c) override {
        auto it = components.find(&c);
        return "@#" + Keep(componentTable_, it != components.end() ? it->second : const_cast<Component*>(&c));
    }
    std::string AssetName(const DataAsset& asset) override { return "#" + Keep(assetTable_, const_cast<DataAsset*>(&asset)); }
    std::string TemplateName(const Template& tmpl) override { return "#" + Keep(templateTable_, &tmpl); }

    // ReadContext
    void Error(std::string what) override { errors_.push_back(std::move(what)); }
    // Places are not tracked: an error keeps just its message, and Instantiate adds the path of
    // the original when it logs it.
    void PushPlace(std::string_view) override {}
    void PushIndex(size_t) override {}
    void PopPlace() override {}
    void ReadRecord(const Json& value, void* record, const reflection::RecordOps& ops) override {
        FieldReader reader(value, *this);
        ops.reflect(record, reader);
    }
    void ReferObject(std::string path, GameObject** slot) override { *slot = Lookup(objectTable_, path); }
    void ReferComponent(std::string path, std::string, const reflection::PointerOps& ops, void* slot) override {
        ops.set(slot, Lookup(componentTable_, path));
    }
    // References resolve as they are read, so what waits for them can run at once.
    void AfterReferences(std::function<void()> fn) override { fn(); }
    DataAsset* Asset(const std::string& name) override { return Lookup(assetTable_, name); }
    const Template* TemplateNamed(const std::string& name) override { return Lookup(templateTable_, name); }

    const std::vector<std::string>& Errors() const { return errors_; }

private:
    template <class T>
    static std::string Keep(std::vector<T*>& table, T* target) {
        // Each reference gets a new entry, even when its target is already in the table, and the
        // token is the index of that entry: the first is "0". Entries stay until the context goes,
        // so indices remain valid across components.
        table.push_back(target);
        return std::to_string(table.size() - 1);
    }
    // "#3" (a component reference also carries ":Type", which the table makes needless).
    template <class T>
    static T* Lookup(const std::vector<T*>& table, const std::string& token) {
        const size_t start = token.starts_with('#') ? 1 : 0;
        // stoul stops at the first character that is not a digit, so "#3:Door" gives 3. It throws
        // when there are no digits, so a token must come from Keep.
        const size_t index = std::stoul(token.substr(start));
        return index < table.size() ? table[index] : nullptr;
    }

    std::vector<GameObject*> objectTable_;
    std::vector<Component*> componentTable_;
    std::vector<DataAsset*> assetTable_;
    std::vector<const Template*> templateTable_;
    std::vector<std::string> errors_;
};

// Works from the parent down, since a child is created under the copy of its parent. Components
// are only created and enabled or disabled here; their fields wait for CopyFields.
GameObject& CopyTree(const GameObject& original, Scene& scene, GameObject* parent, CopyContext& ctx) {
    GameObject& copy = scene.CreateObject(original.Name(), parent);
    copy.SetLayer(original.Layer());
    copy.SetTag(original.Tag());
    copy.SetActive(original.ActiveSelf());
    // Local values are copied, not world ones, so under another parent the copy keeps its offset
    // from that parent and may stand elsewhere in the world.
    const Transform& from = original.GetTransform();
    copy.GetTransform().SetLocalPosition(from.LocalPosition());
    copy.GetTransform().SetLocalRotation(from.LocalRotation());
    copy.GetTransform().SetLocalScale(from.LocalScale());
    ctx.objects[&original] = &copy;
    for (size_t i = 0; i < original.ComponentCount(); ++i) {
        const Component& c = original.ComponentAt(i);
        // typeid on the reference gives the class of the actual component, not Component, and that
        // is the key of the registry.
        const ReflectedType* type = TypeRegistry::Find(typeid(c));
        if (!type || !type->createComponent) {
            Log::Warning("Instantiate: a component of '" + original.Path() + "' is not registered for content and is left out");
            // A skipped component gets no entry in the map, so CopyFields does not meet it.
            continue;
        }
        Component& made = copy.AddComponent(type->createComponent(), type->hooks);
        made.SetEnabled(c.Enabled());
        ctx.components[&c] = &made;
    }
    for (size_t i = 0; i < original.ChildCount(); ++i) CopyTree(original.Child(i), scene, &copy, ctx);
    return copy;
}

// Each component's fields go out and back in through the content format, with references
// as table tokens.
void CopyFields(CopyContext& ctx) {
    // The map has no fixed order, which does no harm: every copy that a reference can be mapped to
    // exists by now.
    for (const auto& [from, to] : ctx.components) {
        // Only types found in the registry by CopyTree have entries, so the result is used without
        // a null test.
        const ReflectedType* type = TypeRegistry::Find(typeid(*from));
        const Json fields = WriteFields(type->castComponent(const_cast<Component*>(from)), type->reflect, ctx);
        // No keys are reserved, as the JSON comes straight from WriteFields with the same reflect
        // function.
        ReadFields(fields, type->castComponent(to), type->reflect, ctx, {}, type->name);
    }
}

}  // namespace

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    Scene& scene = original.GetScene();
    CopyContext ctx;
    // One build: no hook runs until every field of the copy is set.
    scene.BeginBuild();
    GameObject& copy = CopyTree(original, scene, parent, ctx);
    CopyFields(ctx);
    // Errors are logged and not returned: the caller gets the copy even when some of its fields
    // failed to read.
    for (const std::string& e : ctx.Errors()) Log::Error("Instantiate '" + original.Path() + "': " + e);
    scene.EndBuild(false);
    return copy;
}

}  // namespace bulwark
