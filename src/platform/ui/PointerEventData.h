#pragma once

#include "platform/core/Vector2.h"

namespace bulwark {

class GameObject;

// What the UI tells its pointer handlers about the primary pointer. Positions are screen
// pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // movement since the last notification
    Vector2 pressPosition;  // where it went down
    GameObject* pointerEnter = nullptr;  // the top-most raycast target hit at the press
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object that takes drags of this press
    bool dragging = false;
    bool eligibleForClick = false;
    int button = 0;
    int clickCount = 0;
};

}  // namespace bulwark
