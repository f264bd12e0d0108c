#include "enemies/EnemyDeathEffect.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {

void EnemyDeathEffect::Awake() {
    if (!_effect) return;
    GameObject& effect = _effect->GetGameObject();
    effect.SetParent(nullptr);
    effect.SetActive(false);
}

void EnemyDeathEffect::Play() {
    if (!_effect) return;
    GameObject& effect = _effect->GetGameObject();
    effect.SetActive(true);
    effect.GetTransform().SetPosition(GetTransform().Position() + Vector3::Up() * _upOffset);
    _effect->Play();
}

void EnemyDeathEffect::Reflect(FieldSet& f) {
    f.Field("_effect", _effect);
    f.Field("_upOffset", _upOffset);
}

BULWARK_COMPONENT(EnemyDeathEffect)

}  // namespace bulwark
