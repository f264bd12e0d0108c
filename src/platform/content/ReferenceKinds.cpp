/*
 * Reads and writes pointer fields as JSON strings. Object and component references are only parsed
 * here and passed on with the raw slot, to be filled once the objects are built, while data assets
 * and templates are looked up and stored at once. Null clears the slot in all four kinds, and a
 * malformed value adds an error and leaves the slot as it was. The object and template kinds are
 * single shared objects; the other two depend on the pointed-to class, so one is made per call and
 * kept by the registry.
 */
#include "platform/content/FieldKind.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

// Field kinds of references: "@Path/To/Object", "@Path:Type", "asset:name", "template:name".

namespace bulwark {
namespace reflection {

namespace {

std::string Shown(const Json& v) { return ShownValue(v); }

class ObjectRefFieldKind final : public FieldKind {
public:
    std::string Expected() const override { return "an object reference \"@Path/To/Object\" or null"; }
    void Read(const Json& v, void* m, ReadContext& in) const override {
        auto** slot = static_cast<GameObject**>(m);
        if (v.is_null()) {
            *slot = nullptr;
        } else if (v.is_string() && v.get_ref<const std::string&>().size() > 1 &&
                   v.get_ref<const std::string&>()[0] == '@') {
            // The '@' is dropped, so "@Gate/Door" is passed on as "Gate/Door"; a bare "@" has
            // already failed the size test. The slot is not written here, so it must stay at the
            // same address until references are resolved.
            in.ReferObject(v.get<std::string>().substr(1), slot);
        } else {
            in.Error("expected " + Expected() + ", got " + Shown(v));
        }
    }
    Json Sample(void*, SampleContext& ctx) const override { return ctx.ObjectTarget(); }
    Json Write(const void* m, WriteContext& out) const override {
        const GameObject* obj = *static_cast<GameObject* const*>(m);
        if (!obj) return nullptr;
        std::string ref = out.ObjectReference(*obj);
        // The context's text goes out unchanged, so it has to carry the '@' itself. An empty text
        // becomes null, because Read would refuse "".
        return ref.empty() ? Json(nullptr) : Json(ref);
    }
};

class ComponentRefFieldKind final : public FieldKind {
public:
    explicit ComponentRefFieldKind(const PointerOps& ops) : ops_(ops) {}
    std::string Expected() const override {
        return "a reference to a " + TypeName() + " \"@Path/To/Object:Type\" or null";
    }
    void Read(const Json& v, void* m, ReadContext& in) const override {
        if (v.is_null()) {
            ops_.set(m, nullptr);
            return;
        }
        if (!v.is_string() || v.get_ref<const std::string&>().size() < 2 || v.get_ref<const std::string&>()[0] != '@') {
            in.Error("expected " + Expected() + ", got " + Shown(v));
            return;
        }
        std::string ref = v.get<std::string>().substr(1);
        // The last colon splits path from type: "Gate/Door:Hinge" gives "Gate/Door" and "Hinge".
        // Without a colon the type stays empty and any component the field accepts will do. An
        // object whose own name holds a colon therefore needs its type written out.
        size_t colon = ref.rfind(':');
        std::string type = colon == std::string::npos ? std::string() : ref.substr(colon + 1);
        if (colon != std::string::npos) ref.resize(colon);
        in.ReferComponent(std::move(ref), std::move(type), ops_, m);
    }
    Json Sample(void*, SampleContext& ctx) const override { return ctx.ComponentTarget(ops_); }
    Json Write(const void* m, WriteContext& out) const override {
        const void* c = ops_.get(m);
        if (!c) return nullptr;
        // ops_.get converts the pointer to Component before it becomes void, so this cast is exact
        // even for a class with several bases.
        std::string ref = out.ComponentReference(*static_cast<const Component*>(c));
        return ref.empty() ? Json(nullptr) : Json(ref);
    }

private:
    std::string TypeName() const { return TypeRegistry::NameOf(ops_.target, ops_.fallbackName); }
    PointerOps ops_;
};

class AssetRefFieldKind final : public FieldKind {
public:
    explicit AssetRefFieldKind(const PointerOps& ops) : ops_(ops) {}
    std::string Expected() const override {
        return "a data asset reference \"asset:folder/Name\" (a " + TypeName() + ") or null";
    }
    void Read(const Json& v, void* m, ReadContext& in) const override {
        static constexpr std::string_view prefix = "asset:";
        if (v.is_null()) {
            ops_.set(m, nullptr);
            return;
        }
        // The size test refuses "asset:" with no name after it.
        if (!v.is_string() || !v.get_ref<const std::string&>().starts_with(prefix) ||
            v.get_ref<const std::string&>().size() == prefix.size()) {
            in.Error("expected " + Expected() + ", got " + Shown(v));
            return;
        }
        std::string name = v.get<std::string>().substr(prefix.size());
        DataAsset* asset = in.Asset(name);
        // A failed lookup leaves the slot with its old value and adds no message at this point.
        if (!asset) return;
        // accepts and set cast the void pointer back to DataAsset*, so exactly that pointer type
        // must be passed in. The check has to come before set, whose dynamic_cast would quietly
        // store null for an asset of the wrong class.
        if (!ops_.accepts(asset)) {
            in.Error("asset:" + name + " is a " + TypeRegistry::NameOf(typeid(*asset), typeid(*asset).name()) +
                     ", expected a " + TypeName());
            return;
        }
        ops_.set(m, asset);
    }
    Json Sample(void*, SampleContext& ctx) const override { return ctx.AssetTarget(ops_); }
    Json Write(const void* m, WriteContext& out) const override {
        const void* a = ops_.get(m);
        if (!a) return nullptr;
        // Here the context gives the bare name and the prefix is added, unlike object and
        // component references.
        return "asset:" + out.AssetName(*static_cast<const DataAsset*>(a));
    }

private:
    std::string TypeName() const { return TypeRegistry::NameOf(ops_.target, ops_.fallbackName); }
    PointerOps ops_;
};

class TemplateRefFieldKind final : public FieldKind {
public:
    std::string Expected() const override { return "a template reference \"template:folder/Name\" or null"; }
    void Read(const Json& v, void* m, ReadContext& in) const override {
        static constexpr std::string_view prefix = "template:";
        auto** slot = static_cast<const Template**>(m);
        if (v.is_null()) {
            *slot = nullptr;
            return;
        }
        if (!v.is_string() || !v.get_ref<const std::string&>().starts_with(prefix) ||
            v.get_ref<const std::string&>().size() == prefix.size()) {
            in.Error("expected " + Expected() + ", got " + Shown(v));
            return;
        }
        // The slot is written only when the template is found; otherwise it keeps its old value.
        if (const Template* t = in.TemplateNamed(v.get<std::string>().substr(prefix.size()))) *slot = t;
    }
    Json Sample(void*, SampleContext& ctx) const override { return ctx.TemplateTarget(); }
    Json Write(const void* m, WriteContext& out) const override {
        const Template* t = *static_cast<const Template* const*>(m);
        if (!t) return nullptr;
        return "template:" + out.TemplateName(*t);
    }
};

}  // namespace

const FieldKind& ObjectRefKind() {
    static const ObjectRefFieldKind kind;
    return kind;
}

const FieldKind& TemplateRefKind() {
    static const TemplateRefFieldKind kind;
    return kind;
}

// KindFor holds the returned reference in a static for each C++ field type, so the kind must never
// be freed while fields can still be visited.
const FieldKind& MakeComponentRefKind(const PointerOps& ops) {
    return TypeRegistry::Keep(std::make_unique<ComponentRefFieldKind>(ops));
}

const FieldKind& MakeAssetRefKind(const PointerOps& ops) {
    return TypeRegistry::Keep(std::make_unique<AssetRefFieldKind>(ops));
}

}  // namespace reflection
}  // namespace bulwark
