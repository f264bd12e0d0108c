/*
 * Moves a navmesh agent by direct displacement instead of giving it a destination. Awake finds or
 * adds the agent and hands it the speeds; Update then turns the wanted direction into a step for
 * this frame and, if allowed, rotates the object that way. A push runs as a separate routine. Both
 * check agentLife_ first, since the agent can be destroyed before this component.
 */
#include "enemies/NavAgentMove.h"

#include "enemies/AgentPush.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace bulwark {

namespace {
constexpr float kMinSpeed = 0.01f;
}  // namespace

void NavAgentMove::Reflect(FieldSet& f) {
    f.Field("_speed", _speed);
    f.Field("_angularSpeed", _angularSpeed);
    f.Field("UpdateRotation", updateRotation);
}

void NavAgentMove::Awake() {
    _agent = GetComponent<NavMeshAgent>();
    if (!_agent) _agent = &GetGameObject().AddComponent<NavMeshAgent>();
    agentLife_ = _agent->Life();
    // Negative speeds from content are raised to the minimum.
    if (_speed < 0) _speed = kMinSpeed;
    if (_angularSpeed < 0) _angularSpeed = kMinSpeed;
    _agent->SetSpeed(_speed);
    _agent->SetAngularSpeed(_angularSpeed);
    // Taken after the clamp, so a negative speed from content gives a default of 0.01.
    _defaultSpeed = _speed;
}

void NavAgentMove::Update() {
    const Vector3 direction = MovementDirection();
    if (direction == Vector3::Zero() || !agentLife_.IsAlive()) return;
    // At speed 5, multiplier 0.5 and a direction of length 1, a frame of 0.02 s asks for a step of
    // 0.05.
    _agent->Move(direction * MoveSpeed() * Time::DeltaTime());
    if (!updateRotation) return;
    Transform& t = GetTransform();
    // The factor is per physics step, whatever the frame rate: 1 or more turns at once.
    t.SetRotation(Quaternion::Slerp(t.Rotation(), Quaternion::LookRotation(direction),
                                    _angularSpeed * Time::FixedDeltaTime()));
}

void NavAgentMove::Push(const Vector3& power) {
    if (!GetGameObject().ActiveInHierarchy() || !agentLife_.IsAlive()) return;
    // A new push replaces the one still running, so their effects do not add up.
    if (_pushCoroutine) StopCoroutine(_pushCoroutine);
    _pushCoroutine = StartCoroutine(AgentPush(_agent, power, kPushDuration, &_pushCoroutine));
}

void NavAgentMove::ModifySpeed(float value) {
    _modifySpeedValue = value;
    MoveHandler::ModifySpeed(value);
}

BULWARK_COMPONENT(NavAgentMove)

}  // namespace bulwark
