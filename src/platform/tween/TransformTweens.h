#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class Transform;

// How an Euler-angle rotation tween turns.
enum class RotateMode {
    Fast,           // each angle the shortest way (never more than 180 degrees)
    FastBeyond360,  // straight from the current angles to the given ones, full turns included
};

// Tweens of a transform. The transform is the target (Tweens::Kill(&transform) stops them)
// and the tweens end quietly when its object is destroyed.
class TransformTweens {
public:
    static Tween Move(Transform& t, const Vector3& end, float duration);
    static Tween LocalMove(Transform& t, const Vector3& end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);

    // Euler angles in degrees.
    static Tween Rotate(Transform& t, const Vector3& end, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, const Vector3& end, float duration, RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform& t, const Quaternion& end, float duration);
    static Tween LocalRotateQuaternion(Transform& t, const Quaternion& end, float duration);
    // Turns the forward axis towards a world point (seen from where the object is when the tween starts).
    static Tween LookAt(Transform& t, const Vector3& worldPoint, float duration, const Vector3& up = Vector3::Up());

    // Local scale.
    static Tween Scale(Transform& t, const Vector3& end, float duration);
    static Tween Scale(Transform& t, float end, float duration);

    // Swings the local position (scale, Euler angles) out by `punch` and back to where it was,
    // `vibrato` times to and fro, each swing smaller; elasticity 0..1 is how far the swings
    // go back past the start (0: never, 1: as far as forwards).
    static Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // Moves to `end` in `jumps` arcs, the first reaching `height` above the straight line.
    static Tween Jump(Transform& t, const Vector3& end, float height, int jumps, float duration);
    static Tween LocalJump(Transform& t, const Vector3& end, float height, int jumps, float duration);

    // Every running tween of the transform; returns how many.
    static int Kill(Transform& t, bool complete = false);
    static int Complete(Transform& t);
};

}  // namespace bulwark
