#include "hud/DamagedPushEffect.h"

#include "combat/Attacker.h"
#include "combat/DamageReciever.h"
#include "enemies/MoveHandler.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace bulwark {

void DamagedPushEffect::Awake() {
    if (!_moveHandler) _moveHandler = GetComponent<MoveHandler>();
    if (!_damageReciever) _damageReciever = GetComponent<DamageReciever>();
    BULWARK_GUARD(_damageReciever, "has no DamageReciever");
    Subscribe(_damageReciever->Damaged, &DamagedPushEffect::OnDamaged);
}

void DamagedPushEffect::OnDamaged(const DamageInfo& info) {
    // The dead are not pushed; nor is anything hit by an attacker that is already gone.
    if (info.PushPower() == 0 || _damageReciever->Health() <= 0) return;
    if (!_moveHandler || !info.Attacker()) return;
    // Away from the attacker, not from its projectile: a hero shooting from afar pushes its
    // target away from the hero.
    Vector3 away = GetTransform().Position() - info.Attacker()->GetTransform().Position();
    away.y = 0;
    _moveHandler->Push(away.Normalized() * info.PushPower());
}

void DamagedPushEffect::Reflect(FieldSet& f) {
    f.Field("_moveHandler", _moveHandler);
    f.Field("_damageReciever", _damageReciever);
}

BULWARK_COMPONENT(DamagedPushEffect)

}  // namespace bulwark
