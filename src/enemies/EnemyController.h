#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/core/Watched.h"
#include "platform/events/Callback.h"
#include "platform/events/Event.h"

namespace bulwark {

class Attacker;
class Castle;
class DamageReciever;
class EnemyAnimationsController;
class EnemyAttacker;
class EnemyDeathEffect;
class EnemyMover;
class FieldSet;
class ModelController;
struct ReagreTargetInfo;

// One enemy's life and its choice of target: the nearest standing building of the castle
// unless a re-aggro area sends it elsewhere. Enemies live in pools and are reborn on reuse.
class EnemyController : public Component {
public:
    ModelController* _modelController = nullptr;

    // Shared by every enemy for the whole run.
    inline static Event<EnemyController*> Spawned;  // once per enemy object, at its creation
    inline static Event<EnemyController*> Died;     // every death, after the enemy's OnDied

    Callback<EnemyController*> OnDied;  // the pool's Add is always first
    Callback<EnemyController*> OnReborned;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;

    void Init(Castle* castle);
    void ChooseTarget();
    void ChooseTarget(DamageReciever* damageReciever);
    void ChooseTarget(const ReagreTargetInfo* targetInfo);
    void ForgetTarget();
    void Reborn();
    void SetPosition(const Vector3& position);
    void ChangeHealth(int32_t newValue);
    void ChangeDamage(int32_t newValue);
    void BecameVisible();
    void BecameInvisible();
    void PauseMove();
    void ResumeMove();

    int32_t CoinsReward() const { return _coinsReward; }
    void SetCoinsReward(int32_t value) { _coinsReward = value; }

    EnemyAnimationsController* AnimationsController() const { return _animationsController; }
    class EnemyMover* EnemyMover() const { return _enemyMover; }
    class DamageReciever* DamageReciever() const { return _damageReciever; }
    class DamageReciever* Target() const { return _target.Get(); }
    const ReagreTargetInfo* TargetInfo() const { return _reagreTargetInfo; }
    bool HasTarget() const { return _target.Get() != nullptr; }
    // Its target died and it waits in the castle's line to choose the next one.
    bool ChoosingAgain() const { return _choosingAgain; }
    bool IsDead() const;

    // Drops every listener of the shared events; the engine does it between runs (EngineSetup).
    static void ResetStaticEvents();

private:
    void FindComponents();
    void OnMoveStarted();
    void OnDestinated();
    void OnTargetDied(Attacker* const& killer);
    void Die(Attacker* const& killer);
    void Follow(class DamageReciever* target);
    void StopListeningToCastle();

    int32_t _coinsReward = 10;
    Watched<Castle> _castle;
    Subscription _castleListener;
    class EnemyMover* _enemyMover = nullptr;
    EnemyAnimationsController* _animationsController = nullptr;
    class DamageReciever* _damageReciever = nullptr;
    EnemyAttacker* _enemyAttacker = nullptr;
    Watched<class DamageReciever> _target;
    Subscription _targetListener;
    const ReagreTargetInfo* _reagreTargetInfo = nullptr;
    EnemyDeathEffect* _deathEffect = nullptr;
    bool _choosingAgain = false;
};

}  // namespace bulwark
