/*
 * Adds particles to the upgrade swell: Awake detaches them from the building, and Play runs the
 * base punch before starting them. Without an effect set, only the punch remains.
 */
#include "castle/BuildingUpgradeEffectWithVFX.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {

void BuildingUpgradeEffectWithVFX::Awake() {
    if (_effect) _effect->GetGameObject().SetParent(nullptr);
}

void BuildingUpgradeEffectWithVFX::Play() {
    BuildingUpgradeEffect::Play();
    if (_effect) _effect->Play();
}

void BuildingUpgradeEffectWithVFX::Reflect(FieldSet& f) {
    BuildingUpgradeEffect::Reflect(f);
    f.Field("_effect", _effect);
}

BULWARK_COMPONENT(BuildingUpgradeEffectWithVFX)

}  // namespace bulwark
