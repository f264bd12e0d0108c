#pragma once

#include "platform/core/Component.h"
#include "platform/events/Callback.h"

namespace bulwark {

class Collider;
class DamageReciever;

// The hit volume of a weapon or a fist: while switched on it reports every receiver that
// enters it. It starts switched off; owners switch it on only while a blow is in the air.
class TargetDetector : public Component {
public:
    Callback<DamageReciever*> OnTragetDetected;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    void Enable();
    void Disable();

private:
    Collider* _collider = nullptr;
};

}  // namespace bulwark
