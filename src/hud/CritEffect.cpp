/*
 * Places and plays a particle burst when a damage receiver reports a critical hit. Awake finds the
 * receiver and subscribes; OnDamaged filters for crits, obtains the effect through Effect and
 * positions it before playing.
 */
#include "hud/CritEffect.h"

#include "combat/Attacker.h"
#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/MakeFromTemplate.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {

void CritEffect::Awake() {
    if (!_damageReciever) _damageReciever = GetComponent<DamageReciever>();
    BULWARK_GUARD(_damageReciever, "has no DamageReciever");
    Subscribe(_damageReciever->Damaged, &CritEffect::OnDamaged);
}

ParticleSystem* CritEffect::Effect() {
    return MakeOnFirstNeed(*this, _effect, _effectTemplate, effectMade_, &GetGameObject(),
                           "has an effect template without a ParticleSystem");
}

void CritEffect::OnDamaged(const DamageInfo& info) {
    // The crit test comes first, so an ordinary hit never causes the effect to be made.
    if (!info.IsCrit() || !Effect()) return;
    const Vector3 target = _damageReciever->GetTransform().Position();
    // A hit without an attacker has no side: the burst goes straight above the target.
    Vector3 side;
    if (info.Attacker()) {
        side = info.Attacker()->GetTransform().Position() - target;
        // Height is dropped before normalizing, so the radius is measured horizontally. An
        // attacker offset by (3, 2, 4) gives a side of (0.6, 0, 0.8); with the defaults the burst
        // sits 1 unit out that way and 1 unit up.
        side.y = 0;
        side = side.Normalized();
    }
    _effect->GetTransform().SetPosition(target + side * _appearRadius + Vector3::Up() * _height);
    _effect->Play();
}

void CritEffect::Reflect(FieldSet& f) {
    f.Field("_damageReciever", _damageReciever);
    f.Field("_effect", _effect);
    f.Field("_effectTemplate", _effectTemplate);
    f.Field("_appearRadius", _appearRadius);
    f.Field("_height", _height);
}

BULWARK_COMPONENT(CritEffect)

}  // namespace bulwark
