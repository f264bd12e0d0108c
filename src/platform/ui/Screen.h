#pragma once

#include "platform/ui/Rect.h"

namespace bulwark {

// Static access to the current engine's screen, so components need no engine at hand.
class Screen {
public:
    static int Width();
    static int Height();
    // Pixels, origin bottom-left.
    static Rect SafeArea();
};

}  // namespace bulwark
