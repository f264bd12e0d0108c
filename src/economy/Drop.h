#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/events/Callback.h"
#include "platform/routines/Routine.h"

namespace bulwark {

class Container;
class FieldSet;
class PlayerController;
class Transform;

// A coin piece or an item's part seen flying out of a dead enemy: it bounces twice, lies still
// a moment, then slides to the hero and vanishes two units short of him. It is only a show:
// what it stands for was paid when the enemy died.
class Drop : public Component {
public:
    // Horizontal distance from the hero's centre at which a sliding piece is collected.
    static constexpr float CollectDistance = 2.0f;

    Callback<Drop*> OnCollected;

    float _dropRadius = 1.5f;
    float _jumpPower = 1.0f;
    float _jumpDuration = 0.5f;
    float _secondJumpValuesModify = 0.5f;
    float _normalHeight = 0.2f;
    float _collectSpeed = 12.0f;
    float _collectDelay = 0.5f;

    void Reflect(FieldSet& f);

    // The hero the piece slides to; also the drop's injection point.
    void Init(PlayerController* player);
    void Init(Transform* playerTransform) { _playerTransform = playerTransform; }
    void Inject(Container& container) override;
    // Starts the show from the dropper's position.
    void DropBy(const Transform& dropper);

    Transform* PlayerTransform() const { return _playerTransform; }

private:
    void Jump(const Vector3& target, float height, void (Drop::*landed)());
    void FirstLanded();
    void SecondLanded();
    Routine GoToPlayer();
    Vector3 ToPlayer() const;

    Transform* _playerTransform = nullptr;
    Vector3 _direction;
};

}  // namespace bulwark
