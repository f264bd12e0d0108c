// The field kind of BoundEvent: a list of bindings
// {"target": "@Path" | "@Path:Type" | "asset:Name", "call": "Operation", "arg": constant}.

#include <cmath>
#include <limits>

#include "platform/content/Binding.h"
#include "platform/content/BoundEvent.h"
#include "platform/content/FieldKind.h"
#include "platform/content/TypeRegistry.h"

namespace bulwark {

namespace {

// Lets a plain Component* slot take a component of whatever type: the check accepts everything,
// because the wanted type is passed to ReferComponent separately by name. The slot functions cast
// from void*, so the slot must really be a Component*.
reflection::PointerOps AnyComponent() {
    return reflection::PointerOps{
        std::type_index(typeid(Component)),
        "Component",
        [](const void*) { return true; },
        [](void* slot, void* c) { *static_cast<Component**>(slot) = static_cast<Component*>(c); },
        [](const void* slot) -> const void* { return *static_cast<Component* const*>(slot); },
    };
}

// The constant for `arg`, or false after an error.
bool ReadValue(const Json* v, OperationArg arg, BindingValue& out, ReadContext& in) {
    // v is null only when the key is absent, so even an explicit "arg": null is refused here.
    if (arg == OperationArg::None) {
        if (!v) return true;
        in.PushPlace("arg");
        in.Error("this operation takes no argument");
        in.PopPlace();
        return false;
    }
    if (!v) {
        // No place is pushed, as there is no "arg" in the content to point at; the error falls on
        // the binding itself.
        in.Error("\"arg\" missing: this operation takes " + std::string(OperationArgName(arg)));
        return false;
    }
    bool ok = false;
    switch (arg) {
        case OperationArg::Int:
            // A whole number must be written as one: 5 is taken, 5.0 is refused because JSON
            // parsing keeps it as floating point.
            if (v->is_number_integer() && v->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                v->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
                out = static_cast<std::int32_t>(v->get<std::int64_t>());
                ok = true;
            }
            break;
        case OperationArg::Float:
            // Integers are welcome here as well. The range test runs on the double, since 1e39 is
            // finite there but does not fit a float.
            if (v->is_number() && std::isfinite(v->get<double>()) &&
                std::fabs(v->get<double>()) <= std::numeric_limits<float>::max()) {
                out = static_cast<float>(v->get<double>());
                ok = true;
            }
            break;
        case OperationArg::Bool:
            if (v->is_boolean()) out = v->get<bool>(), ok = true;
            break;
        case OperationArg::String:
            if (v->is_string()) out = v->get<std::string>(), ok = true;
            break;
        case OperationArg::None: break;
    }
    if (!ok) {
        in.PushPlace("arg");
        in.Error("expected " + std::string(OperationArgName(arg)) + ", got " + ShownValue(*v));
        in.PopPlace();
    }
    return ok;
}

class BindingFieldKind final : public FieldKind {
public:
    std::string Expected() const override {
        return "a list of bindings [{\"target\": \"@Path:Type\", \"call\": \"Operation\", \"arg\": value}]";
    }

    // The index is pushed around each entry so that errors name it, and a bad entry does not stop
    // the ones after it from being read.
    void Read(const Json& v, void* m, ReadContext& in) const override {
        if (!v.is_array()) {
            in.Error("expected " + Expected() + ", got " + ShownValue(v));
            return;
        }
        auto* event = static_cast<BoundEvent*>(m);
        for (size_t i = 0; i < v.size(); ++i) {
            in.PushIndex(i);
            ReadOne(v[i], *event, in);
            in.PopPlace();
        }
    }

    // Writes the same form that ReadOne accepts, choosing the pointer to follow by the binding's
    // kind.
    Json Write(const void* m, WriteContext& out) const override {
        Json list = Json::array();
        for (const auto& b : static_cast<const BoundEvent*>(m)->Bindings()) {
            Json entry = Json::object();
            switch (b->kind) {
                case Binding::Target::Object: entry["target"] = out.ObjectReference(*b->object); break;
                case Binding::Target::Component: entry["target"] = out.ComponentReference(*b->component); break;
                case Binding::Target::Asset: entry["target"] = "asset:" + out.AssetName(*b->asset); break;
            }
            entry["call"] = b->operation->name;
            std::visit(
                [&](const auto& value) {
                    // An operation without an argument holds monostate; "arg" is then left out, as
                    // ReadValue demands when reading it back.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) entry["arg"] = value;
                },
                b->value);
            list.push_back(std::move(entry));
        }
        return list;
    }

    Json Sample(void*, SampleContext& ctx) const override {
        Json target = ctx.ObjectTarget();
        // Without an object to point at, an empty list is still a valid sample.
        if (target.is_null()) return Json::array();
        return Json::array({{{"target", target}, {"call", "SetActive"}, {"arg", false}}});
    }

private:
    // Checks the shape, resolves the target's type, finds the operation on that type and reads its
    // argument, in that order, since each step needs the one before. Object and component pointers
    // are only requested here; the binding joins the event later, in the AfterReferences callback.
    // Any early return leaves the event without this binding.
    static void ReadOne(const Json& v, BoundEvent& event, ReadContext& in) {
        if (!v.is_object()) {
            in.Error("expected a binding {\"target\": ..., \"call\": ..., \"arg\": ...}, got " + ShownValue(v));
            return;
        }
        // An unknown key is reported but does not end the reading, so further mistakes in the same
        // binding show up in one go.
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "target" && it.key() != "call" && it.key() != "arg") {
                in.PushPlace(it.key());
                in.Error("unknown key of a binding (it has \"target\", \"call\" and \"arg\")");
                in.PopPlace();
            }
        auto target = v.find("target");
        auto call = v.find("call");
        // Fewer than two characters cannot name a target: this turns away "@" alone and guarantees
        // that ref[0] exists below.
        if (target == v.end() || !target->is_string() || target->get_ref<const std::string&>().size() < 2) {
            in.Error("\"target\" missing or not \"@Path\", \"@Path:Type\" or \"asset:Name\"");
            return;
        }
        if (call == v.end() || !call->is_string()) {
            in.Error("\"call\" missing or not the name of an operation");
            return;
        }
        const std::string& ref = target->get_ref<const std::string&>();
        const std::string& name = call->get_ref<const std::string&>();
        // Shared, because the callback below must keep it alive: the reference requests hold
        // addresses inside it until they are resolved.
        auto binding = std::make_shared<Binding>();
        // Stands for a bare "@Path"; the asset and component branches replace it.
        std::type_index type = typeid(GameObject);
        std::string typeName, path;
        if (ref.starts_with("asset:")) {
            binding->kind = Binding::Target::Asset;
            binding->asset = in.Asset(ref.substr(6));
            if (!binding->asset) return;
            // typeid of the dereferenced asset gives its concrete class, so operations are looked
            // up on that class and not on DataAsset.
            type = typeid(*binding->asset);
            typeName = "asset:" + ref.substr(6);
        } else if (ref[0] == '@') {
            path = ref.substr(1);
            // The last colon splits path from type: "@UI/Panel:Button" gives path "UI/Panel" and
            // type "Button", while "@A:B:C" gives path "A:B" and type "C".
            size_t colon = path.rfind(':');
            if (colon == std::string::npos) {
                binding->kind = Binding::Target::Object;
                typeName = "an object";
            } else {
                typeName = path.substr(colon + 1);
                path.resize(colon);
                const ReflectedType* info = TypeRegistry::Find(typeName);
                if (!info || info->category != ReflectedCategory::Component) {
                    in.PushPlace("target");
                    in.Error("unknown component type '" + typeName + "' in '" + ref + "'");
                    in.PopPlace();
                    return;
                }
                binding->kind = Binding::Target::Component;
                type = info->type;
            }
        } else {
            in.PushPlace("target");
            in.Error("expected \"@Path\", \"@Path:Type\" or \"asset:Name\", got " + ShownValue(*target));
            in.PopPlace();
            return;
        }
        binding->operation = OperationRegistry::Find(type, name);
        if (!binding->operation) {
            in.PushPlace("call");
            // A bare path offers only the object's own operations, so the likely slip is a
            // forgotten component type.
            std::string hint = binding->kind == Binding::Target::Object
                                   ? "; name the component, \"@Path:Type\", to call its operations"
                                   : "";
            in.Error("'" + name + "' is not an operation of " + typeName + " (its operations: " +
                     OperationRegistry::Names(type) + ")" + hint);
            in.PopPlace();
            return;
        }
        auto arg = v.find("arg");
        // Read after the operation is known, because the operation decides which kind of constant
        // is valid.
        if (!ReadValue(arg == v.end() ? nullptr : &*arg, binding->operation->arg, binding->value, in)) return;
        // Both calls take the address of the slot to fill, and an asset needs neither as its
        // pointer is already set.
        if (binding->kind == Binding::Target::Object)
            in.ReferObject(path, &binding->object);
        else if (binding->kind == Binding::Target::Component)
            in.ReferComponent(path, typeName, AnyComponent(), &binding->component);
        // A plain pointer: the event must stay at this address until the callback has run.
        BoundEvent* owner = &event;
        // The life can be taken only once the pointer is filled in, hence the delay. A target that
        // was not found leaves its slot null and the binding is dropped; an asset passes both
        // branches with its life watch unset.
        in.AfterReferences([binding, owner] {
            if (binding->kind == Binding::Target::Object) {
                if (!binding->object) return;  // the dangling reference is reported already
                binding->life = binding->object->Life();
            } else if (binding->kind == Binding::Target::Component) {
                if (!binding->component) return;
                binding->life = binding->component->Life();
            }
            owner->Bind(binding);
        });
    }
};

// The variable exists for its initializer, which registers the field kind during static
// initialization.
[[maybe_unused]] const bool g_bindingKind =
    RegisterFieldKind(typeid(BoundEvent), std::make_unique<BindingFieldKind>());

}  // namespace

}  // namespace bulwark
