#pragma once

#include "platform/ui/Rect.h"

namespace bulwark {

// Static access to the current engine's screen, as the game's code expects it.
class Screen {
public:
    static int Width();
    static int Height();
    // Pixels, origin bottom-left.
    static Rect SafeArea();
};

}  // namespace bulwark
