#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace bulwark {

// Shows a countdown timer's seconds.
class TimerView : public Component {
public:
    virtual void Print(int32_t seconds) = 0;
};

}  // namespace bulwark
