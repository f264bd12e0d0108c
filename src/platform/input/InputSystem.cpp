/*
 * Turns the raw events queued since the last frame into per-frame state. BeginFrame clears the
 * one-frame flags, then replays the feed in order through ApplyKey or ApplyPointer; held states
 * carry over between frames.
 */
#include "platform/input/InputSystem.h"

namespace bulwark {

InputSystem::InputSystem(Engine&) {}

void InputSystem::BeginFrame() {
    const Vector2 previous = position_;
    pointerDown_ = pointerUp_ = false;
    keysDown_.reset();
    keysUp_.reset();
    pointerEvents_.clear();
    for (const RawInputEvent& e : feed_.Drain()) {
        if (e.kind == RawInputEvent::Kind::KeyDown || e.kind == RawInputEvent::Kind::KeyUp)
            ApplyKey(e);
        else
            ApplyPointer(e);
    }
    // Net movement over the whole frame: going from x = 10 to 30 and back to 15 gives 5.
    delta_ = position_ - previous;
}

void InputSystem::ApplyPointer(const RawInputEvent& e) {
    RawInputEvent kept = e;
    // A second press without a release in between (or a stray release) is only a movement.
    if (e.kind == RawInputEvent::Kind::PointerDown && pointerHeld_) kept.kind = RawInputEvent::Kind::PointerMove;
    if (e.kind == RawInputEvent::Kind::PointerUp && !pointerHeld_) kept.kind = RawInputEvent::Kind::PointerMove;
    position_ = e.position;
    if (kept.kind == RawInputEvent::Kind::PointerDown) {
        // A press and release drained together set both the down and up flags, yet leave held
        // false.
        pointerDown_ = true;
        pointerHeld_ = true;
    } else if (kept.kind == RawInputEvent::Kind::PointerUp) {
        pointerUp_ = true;
        pointerHeld_ = false;
    }
    pointerEvents_.push_back(kept);
}

void InputSystem::ApplyKey(const RawInputEvent& e) {
    const std::size_t i = Index(e.key);
    if (e.kind == RawInputEvent::Kind::KeyDown) {
        // Repeated key-downs while the key is held must not count as new presses.
        if (keysHeld_.test(i)) return;
        keysDown_.set(i);
        keysHeld_.set(i);
    } else {
        if (!keysHeld_.test(i)) return;
        keysUp_.set(i);
        keysHeld_.reset(i);
    }
}

}  // namespace bulwark
