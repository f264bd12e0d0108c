/*
 * Listens to the hero's left and right step events and, for each, takes a footprint from the pool,
 * places it under the matching foot and starts it with Show. Awake subscribes only when
 * `_moveEvents` is set, so CreateStep can read the hero's turn from it without a check.
 */
#include "player/StepTracksCreator.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/MoveEventsEmmiter.h"
#include "player/StepTrack.h"
#include "player/StepTrackPool.h"

namespace bulwark {

void StepTracksCreator::Reflect(FieldSet& f) {
    f.Field("_moveEvents", _moveEvents);
    f.Field("_trackPool", _trackPool);
    f.Field("_leftFoot", _leftFoot);
    f.Field("_rightFoot", _rightFoot);
    f.Field("_stepHeight", _stepHeight);
}

void StepTracksCreator::Awake() {
    if (!_moveEvents) {
        Log::Error("StepTracksCreator on " + GetGameObject().Path() + " has no move events");
        return;
    }
    _moveEvents->LeftStep.Add(this, &StepTracksCreator::CreateLeftStep);
    _moveEvents->RightStep.Add(this, &StepTracksCreator::CreateRightStep);
}

void StepTracksCreator::CreateLeftStep() { CreateStep(_leftFoot); }
void StepTracksCreator::CreateRightStep() { CreateStep(_rightFoot); }

void StepTracksCreator::CreateStep(GameObject* foot) {
    if (!foot || !_trackPool) return;
    StepTrack* track = _trackPool->Get();
    if (!track) return;
    Transform& t = track->GetTransform();
    Vector3 at = foot->GetTransform().Position();
    // Only x and z follow the foot: a foot at (3, 1.4, 5) with `_stepHeight` 1 leaves its print at
    // (3, 1, 5).
    t.SetPosition({at.x, _stepHeight, at.z});
    float yaw = _moveEvents->GetTransform().EulerAngles().y;
    // The half turn is added to the hero's yaw, so a yaw of 90 gives 270.
    t.SetEulerAngles({-90, 0, yaw + 180});
    track->Show();
}

BULWARK_COMPONENT(StepTracksCreator)

}  // namespace bulwark
