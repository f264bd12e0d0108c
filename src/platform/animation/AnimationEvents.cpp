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
    // Snapshot: a handler may add, remove or destroy components. Events raised from a handler
    // stack their snapshots on the same buffers, so an event allocates nothing once they grew.
    static std::vector<Component*> components;
    static std::vector<LifeWatch> lives;
    const size_t begin = components.size();
    for (size_t i = 0; i < obj.ComponentCount(); ++i) {
        components.push_back(&obj.ComponentAt(i));
        lives.push_back(components.back()->Life());
    }
    const size_t end = components.size();
    int calls = 0;
    for (size_t i = begin; i < end; ++i) {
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
    components.resize(begin);
    lives.resize(begin);
    return calls;
}

}  // namespace bulwark
