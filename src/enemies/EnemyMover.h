#pragma once

#include "enemies/MoveHandler.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Quaternion.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class FieldSet;
class NavMeshAgent;
class Transform;

// Walks a navigation agent after a target transform (enemies, guardians). It has arrived when
// it is within the agent's stopping distance plus `_uncertainty` of the target; there it turns
// to face the target. Walking starts, stops and arrivals are announced by events.
class EnemyMover : public MoveHandler {
public:
    float _speed = 5.0f;
    float _angularSpeed = 360.0f;
    float _stoppingDistance = 2.5f;
    float _uncertainty = 1.5f;

    Event<> Destinated;   // arrived at the target
    Event<> MoveStarted;  // the agent starts walking
    Event<> MoveStopped;  // walking is over

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init(Transform* target);
    void Move(const Vector3& targetPosition);
    void Stop();
    void ForgetTarget();
    void ResetRotation();

    // The agent's stopping distance plus the uncertainty: the arrival distance.
    float StoppingDistance() const;
    void SetStoppingDistance(float value);
    NavMeshAgent* Agent() const { return _agent; }

    float SpeedModifier() const override { return speedModifier_; }
    float BaseMoveSpeed() const override { return _speed; }
    float MoveSpeed() const override;
    float DefaultSpeed() const override { return _defaultSpeed; }
    // An enemy's movement is its agent's velocity; it is not set from outside.
    Vector3 MovementDirection() const override;
    void SetMovementDirection(const Vector3&) override {}
    void Push(const Vector3& power) override;
    void ChangeSpeed(float value) override { _speed = value; }
    void ModifySpeed(float value) override;

private:
    bool TargetExists() const { return _target && targetLife_.IsAlive(); }
    bool AgentEnabled() const;
    Vector3 AtOwnHeight(const Vector3& p) const;
    void UpdateAgentPath(const Vector3& point);
    void Arrive();
    void ApplyEditorValues();

    Transform* _target = nullptr;
    LifeWatch targetLife_;
    NavMeshAgent* _agent = nullptr;
    LifeWatch agentLife_;
    Vector3 _targetPosition;
    Vector3 _toTargetDirection;
    Quaternion _targetRotation;
    Vector3 _startPostion;
    Quaternion _startRotation;
    bool _isDestinated = false;
    bool _isRunning = false;
    float _defaultSpeed = 0.0f;
    RoutineHandle _pushCoroutine;
    float speedModifier_ = 1.0f;
};

}  // namespace bulwark
