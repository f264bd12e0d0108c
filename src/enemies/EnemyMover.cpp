#include "enemies/EnemyMover.h"

#include "enemies/AgentPush.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/tween/TransformTweens.h"

namespace bulwark {

namespace {
constexpr float kResetRotationDuration = 0.5f;
constexpr float kMinSpeed = 0.01f;
}  // namespace

void EnemyMover::Reflect(FieldSet& f) {
    f.Field("_speed", _speed, FieldRange::AtLeast(0));
    f.Field("_angularSpeed", _angularSpeed, FieldRange::AtLeast(0));
    f.Field("_stoppingDistance", _stoppingDistance, FieldRange::AtLeast(0));
    f.Field("_uncertainty", _uncertainty, FieldRange::AtLeast(0));
}

void EnemyMover::Awake() {
    _agent = GetComponent<NavMeshAgent>();
    if (!_agent) _agent = &GetGameObject().AddComponent<NavMeshAgent>();
    agentLife_ = _agent->Life();
    ApplyEditorValues();
    _startPostion = GetTransform().Position();
    _startRotation = GetTransform().Rotation();
    _defaultSpeed = _speed;
}

// Negative speeds from content are raised to the minimum; the agent gets the values.
void EnemyMover::ApplyEditorValues() {
    if (_speed < 0) _speed = kMinSpeed;
    if (_angularSpeed < 0) _angularSpeed = kMinSpeed;
    if (_stoppingDistance < 0) _stoppingDistance = 0;
    _agent->SetSpeed(_speed);
    _agent->SetAngularSpeed(_angularSpeed);
    _agent->SetStoppingDistance(_stoppingDistance);
}

bool EnemyMover::AgentEnabled() const { return agentLife_.IsAlive() && _agent->Enabled(); }

Vector3 EnemyMover::AtOwnHeight(const Vector3& p) const { return {p.x, GetTransform().Position().y, p.z}; }

void EnemyMover::OnEnable() {
    if (agentLife_.IsAlive()) _agent->SetEnabled(true);
    if (TargetExists() && Vector3::Distance(GetTransform().Position(), _target->Position()) <= StoppingDistance())
        Arrive();
}

void EnemyMover::OnDisable() {
    if (agentLife_.IsAlive()) _agent->SetEnabled(false);
    _isDestinated = false;
    _isRunning = false;
    MoveStopped.Raise();
}

void EnemyMover::Update() {
    if (TargetExists()) Move(_target->Position());
    const Vector3 own = GetTransform().Position();
    _toTargetDirection = _targetPosition - own;
    if (_toTargetDirection.Magnitude() > StoppingDistance()) return;
    if (TargetExists()) {
        Vector3 look = _target->Position() - own;
        look.y = 0;
        if (look.SqrMagnitude() > 0) {
            _targetRotation = Quaternion::LookRotation(look);
            GetTransform().SetRotation(Quaternion::Slerp(GetTransform().Rotation(), _targetRotation, Time::DeltaTime()));
        }
    }
    if (!_isDestinated) Arrive();
}

void EnemyMover::Init(Transform* target) {
    _target = target;
    targetLife_ = target ? target->GetGameObject().Life() : LifeWatch{};
    if (agentLife_.IsAlive()) _agent->SetStoppingDistance(_stoppingDistance);
    if (!target) return;
    _targetPosition = AtOwnHeight(target->Position());
    UpdateAgentPath(_targetPosition);
}

// Skipped without a word while the object is inactive or the agent disabled: the next frame's
// Move tries again.
void EnemyMover::UpdateAgentPath(const Vector3& point) {
    if (!GetGameObject().ActiveInHierarchy() || !AgentEnabled()) return;
    _agent->SetDestination(point);
    if (!_isRunning) {
        MoveStarted.Raise();
        _isDestinated = false;
        _isRunning = true;
    }
}

// A target within reach is still remembered where it stands now: the arrival test in Update
// reads `_targetPosition`, and a target that shifted a little (a building shaking under blows)
// would otherwise leave a standing enemy within reach of it yet out of reach of the point it
// remembers, neither walking nor arriving.
void EnemyMover::Move(const Vector3& targetPosition) {
    Vector3 point = AtOwnHeight(targetPosition);
    if (Vector3::Distance(GetTransform().Position(), point) <= StoppingDistance()) {
        _targetPosition = point;
        return;
    }
    if (point == _targetPosition && agentLife_.IsAlive() && _agent->HasPath()) return;
    _targetPosition = point;
    UpdateAgentPath(point);
}

void EnemyMover::Arrive() {
    Stop();
    _isDestinated = true;
    Destinated.Raise();
    if (!TargetExists()) ResetRotation();
}

void EnemyMover::Stop() {
    _isDestinated = true;
    _isRunning = false;
    _targetPosition = GetTransform().Position();
    MoveStopped.Raise();
}

void EnemyMover::ForgetTarget() {
    _target = nullptr;
    targetLife_ = {};
    if (agentLife_.IsAlive()) _agent->SetStoppingDistance(0);
    Move(_startPostion);
}

void EnemyMover::ResetRotation() {
    TransformTweens::RotateQuaternion(GetTransform(), _startRotation, kResetRotationDuration)
        .SetLink(GetGameObject(), LinkBehaviour::KillOnDestroy);
}

float EnemyMover::StoppingDistance() const {
    return (agentLife_.IsAlive() ? _agent->StoppingDistance() : _stoppingDistance) + _uncertainty;
}

void EnemyMover::SetStoppingDistance(float value) {
    _stoppingDistance = value;
    if (agentLife_.IsAlive()) _agent->SetStoppingDistance(value);
}

float EnemyMover::MoveSpeed() const { return agentLife_.IsAlive() ? _agent->Speed() : 0.0f; }

Vector3 EnemyMover::MovementDirection() const {
    return agentLife_.IsAlive() ? _agent->Velocity() : Vector3::Zero();
}

void EnemyMover::Push(const Vector3& power) {
    // A routine cannot run on an inactive object (a dead enemy waiting in its pool).
    if (!GetGameObject().ActiveInHierarchy() || !agentLife_.IsAlive()) return;
    if (_pushCoroutine) StopCoroutine(_pushCoroutine);
    _pushCoroutine = StartCoroutine(AgentPush(_agent, power, kPushDuration, &_pushCoroutine));
}

void EnemyMover::ModifySpeed(float value) {
    if (!AgentEnabled()) return;
    _agent->SetSpeed(_speed * value);
    speedModifier_ = value;
    MoveHandler::ModifySpeed(value);
}

BULWARK_COMPONENT(EnemyMover)

}  // namespace bulwark
