/*
 * Answers static input queries by forwarding each one to the current engine's InputSystem. Nothing
 * is stored here, so answers change only when that system samples a new frame.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace bulwark {

namespace {
// Looked up on every call, so queries follow whichever engine is current.
InputSystem& Sampled() { return Engine::Current().System<InputSystem>(); }
}  // namespace

// For any button but 0 the test stops before the engine is looked up.
bool Input::GetMouseButtonDown(int button) { return button == 0 && Sampled().PointerDown(); }

bool Input::GetMouseButton(int button) { return button == 0 && Sampled().PointerHeld(); }

bool Input::GetMouseButtonUp(int button) { return button == 0 && Sampled().PointerUp(); }

Vector3 Input::MousePosition() {
    Vector2 p = Sampled().PointerPosition();
    return {p.x, p.y, 0};
}

Vector2 Input::PointerPosition() { return Sampled().PointerPosition(); }

bool Input::GetKeyDown(Key key) { return Sampled().KeyDown(key); }

bool Input::GetKey(Key key) { return Sampled().KeyHeld(key); }

bool Input::GetKeyUp(Key key) { return Sampled().KeyUp(key); }

SyntheticInput& Input::Synthetic() { return Sampled().Feed(); }

}  // namespace bulwark
