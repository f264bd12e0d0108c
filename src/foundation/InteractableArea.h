#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class Collider;

// A trigger volume that flips between activated and deactivated each time a collider is
// reported staying inside it (once per collider and physics step).
class InteractableArea : public Component {
public:
    Event<> ActivationActions;
    Event<> DeactivationActions;

    void OnTriggerStay(Collider& other) override;

    bool IsActivated() const { return _isActivated; }

private:
    void Activate();
    void Deactivate();

    bool _isActivated = false;
};

}  // namespace bulwark
