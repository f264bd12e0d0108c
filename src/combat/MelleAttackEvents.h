#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

// A relay on an animated model: attack animations call it where a blow begins and ends, and
// owners switch their hit volumes on and off from its events.
class MelleAttackEvents : public Component {
public:
    Event<> AttackStarted;
    Event<> AttackEnded;
    Event<> AlwaysCritStarted;
    Event<> DisabledCrit;

    void StartAttack();
    void EndAttack();
    void AlwaysCrit();
    void DisableCrit();
};

}  // namespace bulwark
