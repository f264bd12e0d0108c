/*
 * Plays a piece's flight as a chain: DropBy starts the first jump, each landing starts the next
 * stage, and the GoToPlayer coroutine slides the piece to the hero and raises OnCollected. The
 * hero is set through Init or Inject beforehand, and _direction carries the random heading from
 * the first jump to the second.
 */
#include "economy/Drop.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Container.h"
#include "platform/routines/Waits.h"
#include "platform/tween/TransformTweens.h"
#include "player/PlayerController.h"

namespace bulwark {

namespace {
// Draws points in a cube and rejects those outside the sphere, which keeps the spread even; about
// half the draws pass, so the loop is short.
Vector3 RandomInsideUnitSphere() {
    for (;;) {
        Vector3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1) return p;
    }
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}
}  // namespace

void Drop::Reflect(FieldSet& f) {
    f.Field("_dropRadius", _dropRadius);
    f.Field("_jumpPower", _jumpPower);
    f.Field("_jumpDuration", _jumpDuration);
    f.Field("_secondJumpValuesModify", _secondJumpValuesModify);
    f.Field("_normalHeight", _normalHeight);
    f.Field("_collectSpeed", _collectSpeed);
    f.Field("_collectDelay", _collectDelay);
}

void Drop::Init(PlayerController* player) { _playerTransform = player ? &player->GetTransform() : nullptr; }

void Drop::Inject(Container& container) {
    if (PlayerController* player = container.TryResolve<PlayerController>()) Init(player);
}

void Drop::DropBy(const Transform& dropper) {
    Transform& t = GetTransform();
    t.SetPosition(dropper.Position());
    _direction = RandomInsideUnitSphere();
    Vector3 target = t.Position() + _direction * _dropRadius;
    // The height is fixed, so only the sideways part of the direction counts. With a radius of
    // 1.5, a direction of (0.6, 0.5, 0) lands 0.9 to the side.
    target.y = _normalHeight;
    Jump(target, _jumpPower, &Drop::FirstLanded);
}

void Drop::Jump(const Vector3& target, float height, void (Drop::*landed)()) {
    TransformTweens::Jump(GetTransform(), target, height, 1, _jumpDuration)
        .SetEase(Ease::Linear)
        .SetLink(GetGameObject())
        .OnComplete([this, landed, life = Life()] {
            if (life.IsAlive()) (this->*landed)();
        });
}

void Drop::FirstLanded() {
    // Goes on in the same direction with reach and height scaled down: by default 1.5 * 0.5 = 0.75
    // units and a height of 0.5, over the same duration.
    Vector3 target = GetTransform().Position() + _direction * (_dropRadius * _secondJumpValuesModify);
    target.y = _normalHeight;
    Jump(target, _jumpPower * _secondJumpValuesModify, &Drop::SecondLanded);
}

void Drop::SecondLanded() {
    // A piece switched off during its jumps ends here, without OnCollected.
    if (GetGameObject().ActiveInHierarchy()) StartCoroutine(GoToPlayer());
}

Vector3 Drop::ToPlayer() const { return Flat(_playerTransform->Position() - GetTransform().Position()); }

Routine Drop::GoToPlayer() {
    co_await WaitForSeconds{_collectDelay};
    if (_playerTransform) {
        Vector3 toPlayer = ToPlayer();
        // The gap is measured again for each step, so the piece follows a moving hero. Inside the
        // loop it is longer than CollectDistance, so Normalized never gets a zero vector.
        while (toPlayer.Magnitude() > CollectDistance) {
            GetTransform().Translate(toPlayer.Normalized() * (_collectSpeed * Time::DeltaTime()));
            toPlayer = ToPlayer();
            co_await NextFrame{};
        }
    } else {
        Log::Warning("Drop '" + GetGameObject().Path() + "' has no hero to go to; it is collected where it lies");
    }
    // Goes inactive before the event, so listeners receive a piece that is already out of sight;
    // DropPool counts an inactive piece as free.
    GetGameObject().SetActive(false);
    OnCollected.Invoke(this);
}

BULWARK_COMPONENT(Drop)

}  // namespace bulwark
