#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class Collider;

// A trigger volume that raises one event when any collider enters it and another when one
// leaves.
class InteractableCollision : public Component {
public:
    Event<> _triggerEnter;
    Event<> _triggerExit;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace bulwark
