/*
 * Runs an enemy from spawn through targeting, attack and death to rebirth. Init ties it to a
 * castle, and a ChooseTarget call that finds a living target passes it through Follow to the
 * attacker and the mover. The mover's events drive the rest: setting off stops the attack and
 * starts the run animation, arrival starts the attack. When the target dies the enemy chooses
 * again, through the castle's queue if it has a castle. Die deactivates the object and Reborn
 * brings the same object back.
 */
#include "enemies/EnemyController.h"

#include <array>
#include <vector>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyAnimationsController.h"
#include "enemies/EnemyAttacker.h"
#include "enemies/EnemyDeathEffect.h"
#include "enemies/EnemyMover.h"
#include "enemies/ModelController.h"
#include "enemies/ReagreTargetInfo.h"
#include "enemies/TransformVisibility.h"
#include "platform/content/Reflection.h"
#include "platform/core/EngineSetup.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"

namespace bulwark {

void EnemyController::Awake() {
    // The components are found before Spawned is raised, so its listeners can already use the
    // accessors.
    FindComponents();
    Spawned.Raise(this);
}

void EnemyController::FindComponents() {
    _deathEffect = GetComponent<EnemyDeathEffect>();
    _enemyAttacker = GetComponent<EnemyAttacker>();
    _damageReciever = GetComponent<class DamageReciever>();
    _animationsController = GetComponent<EnemyAnimationsController>();
    _enemyMover = GetComponent<class EnemyMover>();
}

void EnemyController::OnEnable() {
    if (_enemyMover) {
        if (_animationsController)
            SubscribeWhileEnabled(_enemyMover->MoveStopped, [animations = Watched(_animationsController)] {
                if (EnemyAnimationsController* a = animations.Get()) a->Idle();
            });
        SubscribeWhileEnabled(_enemyMover->MoveStarted, &EnemyController::OnMoveStarted);
        SubscribeWhileEnabled(_enemyMover->Destinated, &EnemyController::OnDestinated);
    }
    if (_damageReciever) SubscribeWhileEnabled(_damageReciever->Died, &EnemyController::Die);
}

void EnemyController::Init(Castle* castle) {
    // The old castle is let go first, so a second Init leaves no listener behind and a null castle
    // simply detaches the enemy.
    StopListeningToCastle();
    _castle = castle;
    if (!castle) return;
    _castleListener = Subscription::To(castle->AllBuildingsDestroyed, this, &EnemyController::ForgetTarget);
}

void EnemyController::StopListeningToCastle() {
    _castleListener.Reset();
    _castle.Reset();
}

void EnemyController::ChooseTarget() {
    // Gathered on the stack for a castle of a usual size: when a building falls, every enemy
    // that punched it chooses in the same frame.
    constexpr size_t kOnStack = 32;
    std::array<Building*, kOnStack> standingOnStack;
    std::array<const Transform*, kOnStack> placesOnStack;
    std::vector<Building*> standingOnHeap;
    std::vector<const Transform*> placesOnHeap;
    Building** standing = standingOnStack.data();
    const Transform** places = placesOnStack.data();
    size_t count = 0;
    if (Castle* castle = _castle.Get()) {
        const std::vector<Building*>& buildings = castle->Buildings();
        // Sized by all buildings, standing or not, so count cannot pass the end: 32 buildings
        // still fit on the stack, 33 go to the heap.
        if (buildings.size() > kOnStack) {
            standingOnHeap.resize(buildings.size());
            placesOnHeap.resize(buildings.size());
            standing = standingOnHeap.data();
            places = placesOnHeap.data();
        }
        for (Building* building : buildings) {
            if (building->IsDestroyed()) continue;
            // Both arrays are filled in step, so an index into one fits the other. With A fallen
            // and B and C standing they hold B and C, count is 2, and index 1 means C in both.
            standing[count] = building;
            places[count++] = &building->GetTransform();
        }
    }
    if (count == 0) {
        ForgetTarget();
        if (_enemyAttacker) _enemyAttacker->StopAttack();
        if (_enemyMover) _enemyMover->Stop();
        return;
    }
    const int nearest = TransformVisibility::GetNearestTransformIndex(GetTransform(), {places, count});
    ChooseTarget(standing[static_cast<size_t>(nearest)]->DamageReciever());
}

// Null leaves the present target alone, while a target already dead sends the enemy to the nearest
// standing building instead.
void EnemyController::ChooseTarget(class DamageReciever* damageReciever) {
    if (!damageReciever) return;
    if (damageReciever->Health() <= 0) {
        ChooseTarget();
        return;
    }
    ForgetTarget();
    Follow(damageReciever);
}

// Unlike the overload for a plain target, a dead one is ignored here and the enemy keeps what it
// has.
void EnemyController::ChooseTarget(const ReagreTargetInfo* targetInfo) {
    if (!targetInfo || !targetInfo->DamageReciever()) return;
    if (targetInfo->DamageReciever()->Health() <= 0) return;
    ForgetTarget();
    // Set only after ForgetTarget, which clears this field.
    _reagreTargetInfo = targetInfo;
    Follow(targetInfo->DamageReciever());
}

// Expects a living target and the old one already forgotten. The attacker learns the target before
// the mover does, because the mover's arrival is what starts the attack.
void EnemyController::Follow(class DamageReciever* target) {
    _target = target;
    _targetListener = Subscription::To(target->Died, this, &EnemyController::OnTargetDied);
    if (_enemyAttacker) _enemyAttacker->Init(target);
    if (_enemyMover) _enemyMover->Init(&target->GetTransform());
}

void EnemyController::ForgetTarget() {
    // A new choice passes through here too, so the wait in the castle's queue ends with it.
    _choosingAgain = false;
    _targetListener.Reset();
    if (_enemyMover) _enemyMover->Stop();
    if (_enemyAttacker) _enemyAttacker->StopAttack();
    // The mover keeps its own target: the enemy walks on to where the old one stands.
    _target.Reset();
    _reagreTargetInfo = nullptr;
}

// Through the castle's line: when a building falls, all who punched it choose in turn over a
// few frames rather than all in this one.
void EnemyController::OnTargetDied(Attacker* const&) {
    Castle* castle = _castle.Get();
    if (!castle) {
        ChooseTarget();
        return;
    }
    // Let go of the dead target now, while its Died is being raised: the list only marks the
    // entry, where taking it off later would close the gap behind it once per waiting enemy.
    _targetListener.Reset();
    // Set before Ask: choosing clears the flag through ForgetTarget, so setting it afterwards
    // could leave it true if the queue answered at once.
    _choosingAgain = true;
    castle->Retargets().Ask(*this);
}

void EnemyController::OnMoveStarted() {
    if (_enemyAttacker) _enemyAttacker->StopAttack();
    if (_animationsController) _animationsController->Run();
}

void EnemyController::OnDestinated() {
    if (_enemyAttacker) _enemyAttacker->Attack();
}

// The object is already inactive when OnDied and then the shared Died are raised, so listeners of
// either meet an enemy out of play.
void EnemyController::Die(Attacker* const&) {
    _choosingAgain = false;
    if (_enemyMover) _enemyMover->Stop();
    GetGameObject().SetActive(false);
    if (_deathEffect) _deathEffect->Play();
    OnDied.Invoke(this);
    Died.Raise(this);
}

void EnemyController::Reborn() {
    // Healing comes before activation, so code that runs as the object is enabled does not meet
    // the health left from its death. No target is chosen here; that takes a separate ChooseTarget
    // call.
    if (_damageReciever) _damageReciever->Heal();
    GetGameObject().SetActive(true);
    if (_enemyMover) {
        _enemyMover->SetEnabled(true);
        // A slow that was on it when it died could not be taken off while its agent was off.
        _enemyMover->ModifySpeed(1.0f);
    }
    if (!OnReborned.Empty()) OnReborned.Invoke(this);
}

void EnemyController::SetPosition(const Vector3& position) {
    GetTransform().SetPosition(position);
    // The agent is warped as well, so that it and the transform stand at the same point.
    if (_enemyMover && _enemyMover->Agent()) _enemyMover->Agent()->Warp(position);
}

void EnemyController::ChangeHealth(int32_t newValue) {
    if (_damageReciever) _damageReciever->ChangeHealth(newValue);
}

void EnemyController::ChangeDamage(int32_t newValue) {
    if (_enemyAttacker) _enemyAttacker->ChangeDamage(newValue);
}

void EnemyController::BecameVisible() {
    if (_modelController) _modelController->Show();
}

void EnemyController::BecameInvisible() {
    if (_modelController) _modelController->Hide();
}

// Only the mover is switched off; the target stays, for ResumeMove to hand over again.
void EnemyController::PauseMove() {
    if (_enemyMover) _enemyMover->SetEnabled(false);
}

void EnemyController::ResumeMove() {
    if (!_enemyMover) return;
    _enemyMover->SetEnabled(true);
    // The watch gives null once the target is gone; the mover is then enabled without a new
    // destination.
    if (class DamageReciever* target = _target.Get()) _enemyMover->Init(&target->GetTransform());
}

// Health of exactly 0 counts as dead, and an enemy without a damage receiver never does.
bool EnemyController::IsDead() const { return _damageReciever && _damageReciever->Health() <= 0; }

void EnemyController::ResetStaticEvents() {
    Spawned.Clear();
    Died.Clear();
}

void EnemyController::Reflect(FieldSet& f) { f.Field("_modelController", _modelController); }

BULWARK_COMPONENT(EnemyController)
BULWARK_RUN_RESET(&EnemyController::ResetStaticEvents)

}  // namespace bulwark
