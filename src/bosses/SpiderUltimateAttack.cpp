#include "bosses/SpiderUltimateAttack.h"

#include "bosses/SpiderWebs.h"
#include "bosses/UltaEventsEmmiter.h"
#include "enemies/EnemyController.h"
#include "platform/animation/Animator.h"
#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace bulwark {

SpiderUltimateAttack::SpiderUltimateAttack() : _ultimateAttackHash(Animator::StringToHash("Ulta")) {}

void SpiderUltimateAttack::Awake() {
    _enemyController = GetComponent<EnemyController>();
    if (_ultaEvents) _ultaEvents->Attacked.Add(this, &SpiderUltimateAttack::CompleteAttack);
    if (!_webs) return;
    _websLife = _webs->Life();
    _webs->GetGameObject().SetParent(nullptr);
}

bool SpiderUltimateAttack::WebsExist() const { return _webs && _websLife.IsAlive(); }

void SpiderUltimateAttack::OnEnable() {
    if (WebsExist()) _webs->GetGameObject().SetActive(true);
}

// Killed, or the level ends: the webs come down.
void SpiderUltimateAttack::OnDisable() {
    if (WebsExist()) _webs->Deactivate();
}

// The webs left the spider's hierarchy but are still its own.
void SpiderUltimateAttack::OnDestroy() {
    if (WebsExist()) Destroy(_webs->GetGameObject());
}

void SpiderUltimateAttack::Attack() {
    if (_enemyController) _enemyController->ForgetTarget();
    PlayUlta(_animator, _ultimateAttackHash);
    if (!WebsExist()) return;
    Transform& webs = _webs->GetTransform();
    webs.SetPosition(GetTransform().Position());
    // A turn about the vertical axis: only y is drawn anew; the transform normalises the result.
    Quaternion turn = webs.Rotation();
    turn.y = Random::Rotation().y;
    webs.SetRotation(turn);
    _webs->ShowPlaces();
}

void SpiderUltimateAttack::CompleteAttack() {
    if (WebsExist()) _webs->Activate();
    if (_enemyController) _enemyController->ChooseTarget();
}

void SpiderUltimateAttack::Reflect(FieldSet& f) {
    UltimateAttack::Reflect(f);
    f.Field("_animator", _animator);
    f.Field("_webs", _webs);
}

BULWARK_COMPONENT(SpiderUltimateAttack)

}  // namespace bulwark
