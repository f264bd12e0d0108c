#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/Key.h"

namespace bulwark {

class SyntheticInput;

// Static access to the current engine's sampled input, so components need no engine at hand.
// Button 0 is the primary pointer (the mouse's left button, the first finger on a phone);
// other buttons never report anything.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin bottom-left, z = 0.
    static Vector3 MousePosition();
    static Vector2 PointerPosition();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // Where tests, the bot and the window push raw input.
    static SyntheticInput& Synthetic();
};

}  // namespace bulwark
