/*
 * Drives a guardian from the events of its targets holder, mover and health. The first detected
 * target starts the Defend routine, which takes up one target after another until none is alive or
 * the last one leaves. _defendCoroutine is the shared state: while it is set no second routine
 * starts, so each way out of defending has to clear it. Die and Reborn are a pair that detaches
 * the model and puts it back.
 */
#include "castle/Guardian.h"

#include <algorithm>

#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "enemies/EnemyMover.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/routines/Waits.h"
#include "player/PlayerAnimationsController.h"

namespace bulwark {

void Guardian::Reflect(FieldSet& f) {
    f.Field("_targetsHolder", _targetsHolder);
    f.Field("_isMelee", _isMelee);
    f.Field("_isBow", _isBow);
    f.Field("_isCrossBow", _isCrossBow);
}

void Guardian::Awake() {
    _damageReciever = GetComponent<class DamageReciever>();
    _animationsController = GetComponent<PlayerAnimationsController>();
    _enemyMover = GetComponent<EnemyMover>();
    // Returning here leaves every event unsubscribed, which is why the target and death handlers
    // can use these three pointers without checking them. The animations controller is optional
    // and is checked at each use.
    if (!_damageReciever || !_enemyMover || !_targetsHolder) {
        Log::Error("Guardian " + GetGameObject().Path() + " needs a DamageReciever, an EnemyMover and a targets holder");
        return;
    }
    if (_animationsController) {
        if (_isMelee) _animationsController->EnableMeleeAttackLayer();
        if (_isBow) _animationsController->EnableShootAttackLayer(PlayerAnimationsController::BOW_ATTACK_LAYER);
        if (_isCrossBow) _animationsController->EnableShootAttackLayer(PlayerAnimationsController::CROSSBOW_ATTACK_LAYER);
    }
    _enemyMover->MoveStopped.Add(this, &Guardian::OnMoveStopped);
    _enemyMover->Destinated.Add(this, &Guardian::OnMoveStopped);
    _enemyMover->MoveStarted.Add(this, &Guardian::OnMoveStarted);
    _damageReciever->Died.Add(this, &Guardian::Die);
    _targetsHolder->OnFirstTargetDetected.Add(this, &Guardian::OnFirstTargetDetected);
    _targetsHolder->OnLastTargetLose.Add(this, &Guardian::OnLastTargetLose);
}

void Guardian::Update() {
    if (!_animationsController) return;
    const NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    _animationsController->SetMoveSpeed(agent ? agent->Velocity().Magnitude() : 0.0f);
}

void Guardian::OnMoveStarted() {
    if (_animationsController) _animationsController->Move();
}

void Guardian::OnMoveStopped() {
    if (_animationsController) _animationsController->StopMove();
}

void Guardian::OnFirstTargetDetected(class DamageReciever* const&) {
    // A dead or inactive guardian must not start a routine, and one already defending finds
    // further targets through its own loop.
    if (_damageReciever->Health() <= 0 || _defendCoroutine || !GetGameObject().ActiveInHierarchy()) return;
    _defendCoroutine = StartCoroutine(Defend());
}

void Guardian::OnLastTargetLose(class DamageReciever* const&) {
    // The routine is stopped first so that it can't send the mover after another target once
    // ForgetTarget has run.
    StopDefending();
    ForgetTarget();
}

void Guardian::StopDefending() {
    if (!_defendCoroutine) return;
    StopCoroutine(_defendCoroutine);
    _defendCoroutine = {};
}

bool Guardian::AnyTargetAlive() const {
    const auto& listed = _targetsHolder->DamageRecievers();
    return std::any_of(listed.begin(), listed.end(), [](const class DamageReciever* r) { return r->Health() > 0; });
}

// Each pass takes the front of the list and waits until that target is gone. Only a melee guardian
// sends its mover after the target.
Routine Guardian::Defend() {
    for (;;) {
        if (!AnyTargetAlive()) {
            ForgetTarget();
            // The routine clears its own handle before it ends; otherwise OnFirstTargetDetected
            // would take it for still running and ignore the next enemy.
            _defendCoroutine = {};
            co_return;
        }
        class DamageReciever* target = _targetsHolder->DamageRecievers().front();
        // The target may be destroyed during the wait, so its life is watched separately and
        // tested before the pointer is used.
        const LifeWatch targetLife = target->Life();
        if (_isMelee) _enemyMover->Init(&target->GetTransform());
        WaitUntil gone{[this, target, targetLife] {
            if (!targetLife.IsAlive() || target->Health() <= 0) return true;
            const auto& listed = _targetsHolder->DamageRecievers();
            return std::find(listed.begin(), listed.end(), target) == listed.end();
        }};
        co_await std::move(gone);
    }
}

// Reborn can get here even when Awake found no mover, hence the check.
void Guardian::ForgetTarget() {
    if (!_enemyMover) return;
    if (_isMelee) _enemyMover->ForgetTarget();
    if (_isBow || _isCrossBow) _enemyMover->ResetRotation();
}

GameObject* Guardian::Model() const {
    Transform* t = _animationsController ? _animationsController->AnimatorTransform() : nullptr;
    return t ? &t->GetGameObject() : nullptr;
}

void Guardian::Die(Attacker* const&) {
    GameObject* model = Model();
    // Only a model below the guardian can stay behind; detaching the guardian itself would not.
    if (model && model != &GetGameObject() && model->IsDescendantOf(GetGameObject())) {
        // Read before detaching, while the position is still relative to the guardian.
        modelLocalPosition_ = model->GetTransform().LocalPosition();
        model->SetParent(nullptr);
        modelDetached_ = true;
    }
    if (_animationsController) _animationsController->Die();
    // Clearing the handle here lets a reborn guardian start defending again.
    StopDefending();
    // Deactivation comes last, after the model has been detached, because a child would vanish
    // along with its parent.
    GetGameObject().SetActive(false);
}

void Guardian::Reborn() {
    GetGameObject().SetActive(true);
    GameObject* model = Model();
    // The flag limits this to a model that Die detached, so calling Reborn on a living guardian
    // doesn't move its model.
    if (model && modelDetached_) {
        model->SetParent(&GetGameObject());
        model->GetTransform().SetLocalPosition(modelLocalPosition_);
        model->GetTransform().SetLocalRotation(Quaternion::Identity());
        modelDetached_ = false;
    }
    if (_animationsController) _animationsController->DisableDieLayer(false);
    if (_damageReciever) _damageReciever->Heal();
    ForgetTarget();
}

BULWARK_COMPONENT(Guardian)
BULWARK_OPERATIONS(Guardian, ops.Add("Reborn", &Guardian::Reborn);)

}  // namespace bulwark
