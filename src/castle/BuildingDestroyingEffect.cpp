/*
 * Puts ruins in the place of a falling building, sinks the building with a tween, and can undo
 * both. Awake records the standing position and the ruins' placement under the building, and
 * ResetToDefault writes them back, so Awake has to run before a reset. Play and DestroyedState
 * share ShowRuins, but only Play moves the building and reports the end through its callback.
 */
#include "castle/BuildingDestroyingEffect.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"

namespace bulwark {

void BuildingDestroyingEffect::Awake() {
    _normalPosition = GetTransform().LocalPosition();
    if (!_destroyedModel) return;
    const Transform& ruins = _destroyedModel->GetTransform();
    ruinsLocalPosition_ = ruins.LocalPosition();
    ruinsLocalRotation_ = ruins.LocalRotation();
    ruinsLocalScale_ = ruins.LocalScale();
    _destroyedModel->SetActive(false);
}

void BuildingDestroyingEffect::Play(std::function<void()> callback) {
    Transform& t = GetTransform();
    // Ends a running shake first, so the ruins land where the building stands.
    TransformTweens::Complete(t);
    // Must come before the move below: ruins still parented to the building would sink with it.
    ShowRuins();
    if (_effect) _effect->Play();
    ParticleSystem* effect = _effect;
    sinking_ = TransformTweens::LocalMoveY(t, _endHeight, _duration)
                   .SetEase(_ease)
                   .SetLink(GetGameObject(), LinkBehaviour::CompleteOnDisable)
                   .OnComplete([effect, callback = std::move(callback)] {
                       if (effect && effect->IsAlive()) effect->Stop();
                       if (callback) callback();
                   });
}

void BuildingDestroyingEffect::DestroyedState() { ShowRuins(); }

void BuildingDestroyingEffect::ResetToDefault() {
    // A repair that comes while the building sinks stops the sinking where it is: the building
    // stands again instead of finishing its fall (which would deactivate it).
    sinking_.Kill();
    sinking_ = Tween();
    if (_effect && _effect->IsAlive()) _effect->Stop();
    GetTransform().SetLocalPosition(_normalPosition);
    if (!_destroyedModel) return;
    _destroyedModel->SetActive(false);
    // Parent first, then the local values: they were recorded relative to the building and would
    // mean something else while the ruins are at the scene root.
    _destroyedModel->SetParent(&GetGameObject(), false);
    Transform& ruins = _destroyedModel->GetTransform();
    ruins.SetLocalPosition(ruinsLocalPosition_);
    ruins.SetLocalRotation(ruinsLocalRotation_);
    ruins.SetLocalScale(ruinsLocalScale_);
}

void BuildingDestroyingEffect::ShowRuins() {
    // The ruins are optional; without them the building still sinks and still resets its position.
    if (!_destroyedModel) return;
    _destroyedModel->SetActive(true);
    _destroyedModel->SetParent(nullptr, true);
}

void BuildingDestroyingEffect::Reflect(FieldSet& f) {
    f.Field("_effect", _effect);
    f.Field("_destroyedModel", _destroyedModel);
    f.Field("_endHeight", _endHeight);
    f.Field("_duration", _duration, FieldRange::AtLeast(0));
    f.Field("_ease", _ease);
}

BULWARK_COMPONENT(BuildingDestroyingEffect)

}  // namespace bulwark
