#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class GameObject;
class MoveEventsEmmiter;
class StepTrackPool;

// Leaves a footprint under the foot that steps, at `_stepHeight`, turned with the hero.
class StepTracksCreator : public Component {
public:
    MoveEventsEmmiter* _moveEvents = nullptr;
    StepTrackPool* _trackPool = nullptr;
    GameObject* _leftFoot = nullptr;
    GameObject* _rightFoot = nullptr;
    float _stepHeight = 1;

    void Reflect(FieldSet& f);
    void Awake() override;

private:
    void CreateLeftStep();
    void CreateRightStep();
    void CreateStep(GameObject* foot);
};

}  // namespace bulwark
