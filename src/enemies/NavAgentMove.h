#pragma once

#include "enemies/MoveHandler.h"
#include "platform/core/LifeToken.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class FieldSet;
class NavMeshAgent;

// Moves the hero along the navmesh by MovementDirection (set from the joystick), scaled by
// its speed and the speed multiplier; it cannot walk off the mesh.
class NavAgentMove : public MoveHandler {
public:
    float _speed = 5.0f;
    float _angularSpeed = 360.0f;   // turning factor per fixed step
    bool updateRotation = true;     // "UpdateRotation" in content

    void Reflect(FieldSet& f);
    void Awake() override;
    void Update() override;

    bool UpdateRotation() const { return updateRotation; }
    void SetUpdateRotation(bool value) { updateRotation = value; }
    NavMeshAgent* Agent() const { return _agent; }

    float SpeedModifier() const override { return _modifySpeedValue; }
    float BaseMoveSpeed() const override { return _speed; }
    float MoveSpeed() const override { return _speed * _modifySpeedValue; }
    float DefaultSpeed() const override { return _defaultSpeed; }
    void Push(const Vector3& power) override;
    void ChangeSpeed(float value) override { _speed = value; }
    void ModifySpeed(float value) override;

private:
    NavMeshAgent* _agent = nullptr;
    LifeWatch agentLife_;
    float _modifySpeedValue = 1.0f;
    float _defaultSpeed = 1.0f;
    RoutineHandle _pushCoroutine;
};

}  // namespace bulwark
