#pragma once

#include "platform/core/Component.h"
#include "platform/content/BoundEvent.h"

namespace bulwark {

class FieldSet;

class Collider;

// A trigger volume that flips between activated and deactivated each time a collider is
// reported staying inside it (once per collider and physics step).
class InteractableArea : public Component {
public:
    BoundEvent ActivationActions;
    BoundEvent DeactivationActions;

    void Reflect(FieldSet& f);

    void OnTriggerStay(Collider& other) override;

    bool IsActivated() const { return _isActivated; }

private:
    void Activate();
    void Deactivate();

    bool _isActivated = false;
};

}  // namespace bulwark
