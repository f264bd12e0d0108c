#include "enemies/ModelController.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace bulwark {

void ModelController::Awake() {
    if (_model) _normalModelScale = _model->GetTransform().LocalScale();
}

void ModelController::StopAppearing() {
    if (_appearTweener.IsActive()) _appearTweener.Kill();
}

void ModelController::ReleaseFinished() {
    // Not one that a hook started meanwhile.
    if (_appearTweener.IsComplete()) _appearTweener = Tween();
}

void ModelController::Show() {
    if (!_model) return;
    StopAppearing();
    _model->SetActive(true);
    Transform& model = _model->GetTransform();
    model.SetLocalScale(Vector3::Zero());
    _appearTweener = TransformTweens::Scale(model, _normalModelScale, _appearDuration);
    // A finished grow lets its tween go: every enemy of a wave would hold one for the whole wave.
    _appearTweener.SetEase(_ease).SetLink(*_model).OnComplete([this] { ReleaseFinished(); });
}

void ModelController::Hide() {
    if (!_model) return;
    StopAppearing();
    GameObject* model = _model;
    _appearTweener = TransformTweens::Scale(model->GetTransform(), Vector3::Zero(), _appearDuration);
    _appearTweener.SetLink(*model).OnComplete([this, model] {
        model->SetActive(false);
        ReleaseFinished();
    });
}

void ModelController::Reflect(FieldSet& f) {
    f.Field("_model", _model);
    f.Field("_appearDuration", _appearDuration);
    f.Field("_ease", _ease);
}

BULWARK_COMPONENT(ModelController)

}  // namespace bulwark
