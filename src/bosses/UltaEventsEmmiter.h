#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

// A relay on a boss's animated model: the ultimate clip calls it where the boss stops, where the
// ultimate strikes and where the boss may walk again.
class UltaEventsEmmiter : public Component {
public:
    Event<> Attacked;
    Event<> AttackStarted;
    Event<> AttackEnded;

    void UltaStart();
    void UltaEnd();
    void Attack();
};

}  // namespace bulwark
