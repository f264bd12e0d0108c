/*
 * Queues raw pointer and key events until Drain hands them over in the order they were pushed.
 * Pointer events also update last_, which supplies a position to events that come without one.
 */
#include "platform/input/SyntheticInput.h"

#include <utility>

namespace bulwark {

void SyntheticInput::PointerDown(Vector2 position) { PushPointer(RawInputEvent::Kind::PointerDown, position); }

void SyntheticInput::PointerMove(Vector2 position) { PushPointer(RawInputEvent::Kind::PointerMove, position); }

void SyntheticInput::PointerUp(Vector2 position) { PushPointer(RawInputEvent::Kind::PointerUp, position); }

void SyntheticInput::PointerUp() { PointerUp(last_); }

// Both events enter the queue together, so one Drain returns the press and its release.
void SyntheticInput::Tap(Vector2 position) {
    PointerDown(position);
    PointerUp(position);
}

void SyntheticInput::KeyDown(Key key) { PushKey(RawInputEvent::Kind::KeyDown, key); }

void SyntheticInput::KeyUp(Key key) { PushKey(RawInputEvent::Kind::KeyUp, key); }

void SyntheticInput::KeyPress(Key key) {
    KeyDown(key);
    KeyUp(key);
}

std::vector<RawInputEvent> SyntheticInput::Drain() {
    std::vector<RawInputEvent> out = std::move(pending_);
    // A moved-from vector has unspecified contents, so clearing it guarantees that no event is
    // delivered twice.
    pending_.clear();
    return out;
}

void SyntheticInput::PushPointer(RawInputEvent::Kind kind, Vector2 position) {
    last_ = position;
    RawInputEvent e;
    e.kind = kind;
    e.position = position;
    pending_.push_back(e);
}

void SyntheticInput::PushKey(RawInputEvent::Kind kind, Key key) {
    RawInputEvent e;
    e.kind = kind;
    // Key events carry the latest pushed pointer position, even if it has not been drained yet.
    e.position = last_;
    e.key = key;
    pending_.push_back(e);
}

}  // namespace bulwark
