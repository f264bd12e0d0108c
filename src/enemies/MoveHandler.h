#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/events/Event.h"

namespace bulwark {

// The base of everything that walks the navmesh: enemies and guardians (EnemyMover), the hero
// (NavAgentMove). It can be pushed by hits and slowed or sped up by a multiplier.
class MoveHandler : public Component {
public:
    // Raised whenever a speed multiplier is applied.
    Event<> SpeedModifyChanged;

    virtual float SpeedModifier() const = 0;
    virtual float BaseMoveSpeed() const = 0;
    virtual float MoveSpeed() const = 0;
    virtual float DefaultSpeed() const = 0;
    // The wanted movement direction; its length scales the hero's speed.
    virtual Vector3 MovementDirection() const { return movementDirection_; }
    virtual void SetMovementDirection(const Vector3& direction) { movementDirection_ = direction; }
    virtual void Push(const Vector3& power) = 0;
    virtual void ChangeSpeed(float value) = 0;
    virtual void ModifySpeed(float value);

    float CurrentSpeed() const { return MovementDirection().Magnitude(); }

private:
    Vector3 movementDirection_;
};

}  // namespace bulwark
