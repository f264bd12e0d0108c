/*
 * Keeps content bindings as ordinary listeners of the event: Bind stores each one and adds a
 * listener that calls its Invoke when the event is raised.
 */
#include "platform/content/BoundEvent.h"

#include "platform/content/Binding.h"

namespace bulwark {

BoundEvent::BoundEvent() = default;
BoundEvent::~BoundEvent() = default;

void BoundEvent::Bind(std::shared_ptr<Binding> binding) {
    bindings_.push_back(binding);
    // The list takes its copy first, because this move leaves binding empty.
    Add([b = std::move(binding)] { b->Invoke(); });
}

void Binding::Invoke() const {
    if (!operation) return;
    switch (kind) {
        case Target::Object:
            if (object && life.IsAlive()) operation->invoke(object, value);
            break;
        case Target::Component:
            if (component && life.IsAlive()) operation->invoke(component, value);
            break;
        case Target::Asset:
            if (asset) operation->invoke(asset, value);
            break;
    }
}

}  // namespace bulwark
