#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class Animator;
class FieldSet;
class UltaEventsEmmiter;

// A boss's ultimate attack. Its clip's events (UltaEvents) time it: the boss stops at the start,
// the ultimate strikes at the hit moment, the boss walks again at the end.
class UltimateAttack : public Component {
public:
    UltaEventsEmmiter* _ultaEvents = nullptr;

    void Reflect(FieldSet& f);

    UltaEventsEmmiter* UltaEvents() const { return _ultaEvents; }

    virtual void Attack() = 0;

protected:
    // Cross-fades to the ultimate's state; one asked for again as its clip ends starts it anew.
    static void PlayUlta(Animator* animator, int stateHash);
};

}  // namespace bulwark
