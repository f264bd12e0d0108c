/*
 * Parks an enemy's particle effect at the scene root and replays it above the enemy's position.
 * Awake detaches and deactivates an effect that is already assigned; Play gets one through the
 * template if needed, then activates, places and starts it.
 */
#include "enemies/EnemyDeathEffect.h"

#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/MakeFromTemplate.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {

void EnemyDeathEffect::Awake() {
    if (!_effect) return;
    GameObject& effect = _effect->GetGameObject();
    effect.SetParent(nullptr);
    effect.SetActive(false);
}

ParticleSystem* EnemyDeathEffect::Effect() {
    return MakeOnFirstNeed(*this, _effect, _effectTemplate, effectMade_, nullptr,
                           "has an effect template without a ParticleSystem");
}

void EnemyDeathEffect::Play() {
    if (!Effect()) return;
    GameObject& effect = _effect->GetGameObject();
    effect.SetActive(true);
    // The effect does not move with the enemy, so it has to be placed again on every play.
    effect.GetTransform().SetPosition(GetTransform().Position() + Vector3::Up() * _upOffset);
    _effect->Play();
}

void EnemyDeathEffect::Reflect(FieldSet& f) {
    f.Field("_effect", _effect);
    f.Field("_upOffset", _upOffset);
    f.Field("_effectTemplate", _effectTemplate);
}

BULWARK_COMPONENT(EnemyDeathEffect)

}  // namespace bulwark
