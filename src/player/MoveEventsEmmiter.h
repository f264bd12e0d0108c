#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

// On the model: the walk cycle's footfall events ("LeftStepRaise", "RightStepRaise") as
// game events.
class MoveEventsEmmiter : public Component {
public:
    Event<> LeftStep;
    Event<> RightStep;

    void LeftStepRaise();
    void RightStepRaise();
};

}  // namespace bulwark
