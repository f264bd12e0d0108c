#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/Key.h"

namespace bulwark {

// One raw happening of the input devices, in the order it occurred.
struct RawInputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Kind kind = Kind::PointerMove;
    Vector2 position;  // pixels, origin bottom-left (pointer kinds)
    Key key = Key::Space;  // key kinds
};

// The one way input reaches the game: tests, the autoplay bot and the window all push raw
// events here, and Input takes them in at the start of the next frame.
class SyntheticInput {
public:
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    // Releases where the pointer last was.
    void PointerUp();
    // Down and up within one frame.
    void Tap(Vector2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Down and up within one frame.
    void KeyPress(Key key);

    // Where the pointer was last reported, queued or not.
    Vector2 LastPosition() const { return last_; }
    bool HasPending() const { return !pending_.empty(); }
    // Hands over the queued events and empties the queue.
    std::vector<RawInputEvent> Drain();

private:
    void PushPointer(RawInputEvent::Kind kind, Vector2 position);
    void PushKey(RawInputEvent::Kind kind, Key key);

    std::vector<RawInputEvent> pending_;
    Vector2 last_;
};

}  // namespace bulwark
