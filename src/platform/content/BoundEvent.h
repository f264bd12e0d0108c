#pragma once

#include <memory>
#include <vector>

#include "platform/events/Event.h"

namespace bulwark {

struct Binding;

// An Event whose listeners can also be set in content: each binding calls a named operation of
// an object, a component or a data asset, with an optional constant argument. Code listens
// and raises as with any Event; bindings listen from the end of the load, before any hook of
// the loaded objects, so they run before listeners added in code. A binding whose target is
// gone does nothing.
//
//   "onClick": [{"target": "@Systems:WavesController", "call": "BeginWave"},
//               {"target": "@Canvas/Hint", "call": "SetActive", "arg": false}]
class BoundEvent : public Event<> {
public:
    BoundEvent();
    ~BoundEvent();

    // The bindings read from content, in their order.
    const std::vector<std::shared_ptr<Binding>>& Bindings() const { return bindings_; }
    // Connects a binding whose target is known (content does this once its references resolve).
    void Bind(std::shared_ptr<Binding> binding);

private:
    std::vector<std::shared_ptr<Binding>> bindings_;
};

}  // namespace bulwark
