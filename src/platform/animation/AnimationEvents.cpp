#include "platform/animation/AnimationEvents.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

struct Handler {
    std::string function;
    const void* method;
    AnimationEvents::Invoke invoke;
};

// Filled by static registrations before main; read-only afterwards.
std::vector<Handler>& Handlers() {
    static std::vector<Handler> handlers;
    return handlers;
}

}  // namespace

bool AnimationEvents::Add(std::string function, const void* method, Invoke invoke) {
    Handlers().push_back(Handler{std::move(function), method, invoke});
    return true;
}

bool AnimationEvents::HasHandlers(std::string_view function) {
    for (const Handler& h : Handlers())
        if (h.function == function) return true;
    return false;
}

int AnimationEvents::Dispatch(GameObject& obj, const AnimationEvent& e) {
    // Snapshot: a handler may add, remove or destroy components.
    std::vector<Component*> components;
    std::vector<LifeWatch> lives;
    for (size_t i = 0; i < obj.ComponentCount(); ++i) {
        components.push_back(&obj.ComponentAt(i));
        lives.push_back(components.back()->Life());
    }
    int calls = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        for (const Handler& h : Handlers()) {
            if (h.function != e.FunctionName()) continue;
            if (!lives[i].IsAlive()) break;
            // One call per component, even when a base class registered the name too.
            if (h.invoke(*components[i], h.method, e)) {
                ++calls;
                break;
            }
        }
    }
    return calls;
}

}  // namespace bulwark
