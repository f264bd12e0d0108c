#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

// Passes an animation event ("Emmit") on as a game event.
class AnimationEventEmmiter : public Component {
public:
    Event<> Invoked;

    void Emmit();
};

}  // namespace bulwark
