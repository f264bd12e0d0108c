// Field kind for AnimatorControllerRef: the controller's name, read from content/animators/.

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorControllerRef.h"
#include "platform/content/FieldKind.h"
#include "platform/core/Engine.h"

namespace bulwark {
namespace {

// Connects a JSON string with an AnimatorControllerRef field: reading loads the named controller
// through the running engine's AnimationSystem, writing stores the name alone.
class AnimatorControllerKind final : public FieldKind {
public:
    std::string Expected() const override { return "an animator controller name (\"Player\" for animators/Player.json)"; }

    void Read(const Json& v, void* m, ReadContext& in) const override {
        if (!v.is_string()) {
            in.Error("expected " + Expected() + ", got " + v.dump());
            return;
        }
        auto* ref = static_cast<AnimatorControllerRef*>(m);
        const std::string& name = v.get_ref<const std::string&>();
        // An empty name is valid and clears both the name and the controller. It is handled before
        // the engine lookup, so it works without an engine.
        if (name.empty()) {  // no controller
            *ref = AnimatorControllerRef{};
            return;
        }
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) {
            in.Error("animator controllers load only while an engine runs");
            return;
        }
        auto result = engine->System<AnimationSystem>().LoadController(name);
        // Errors are passed on before the controller is tested. If there is none, the field keeps
        // its previous name and controller together.
        for (const std::string& e : result.errors) in.Error(e);
        if (!result.controller) return;
        ref->name = name;
        ref->controller = std::move(result.controller);
    }

    Json Write(const void* m, WriteContext&) const override {
        return static_cast<const AnimatorControllerRef*>(m)->name;
    }
};

// The constant exists for its initializer, which registers the kind during static initialization.
[[maybe_unused]] const bool g_controllerKind =
    RegisterFieldKind(typeid(AnimatorControllerRef), std::make_unique<AnimatorControllerKind>());

}  // namespace
}  // namespace bulwark
