#pragma once

#include "platform/core/Vector3.h"

namespace bulwark {

class Collider;
class GameObject;
class Rigidbody;

// What a solid contact tells each side about the other.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    GameObject* gameObject = nullptr;
    // This side's velocity minus the other side's, as they met (zero at an exit).
    Vector3 relativeVelocity;
};

}  // namespace bulwark
