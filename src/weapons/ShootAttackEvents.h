#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

// A relay on the hero's model: the shooting animations call Shoot with their layer index.
class ShootAttackEvents : public Component {
public:
    Event<int32_t> Shot;

    void Shoot(int32_t layer);
};

}  // namespace bulwark
