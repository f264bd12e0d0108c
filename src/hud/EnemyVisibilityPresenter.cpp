/*
 * Turns trigger events into Show and Hide calls on the model of the enemy whose collider crossed
 * the volume.
 */
#include "hud/EnemyVisibilityPresenter.h"

#include "enemies/EnemyController.h"
#include "enemies/ModelController.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace bulwark {

namespace {
// The controller is looked up on the collider's object. Null, for a non-enemy or an enemy with no
// model set, makes both callers do nothing.
ModelController* ModelOf(Collider& other) {
    EnemyController* enemy = other.GetGameObject().GetComponent<EnemyController>();
    return enemy ? enemy->_modelController : nullptr;
}
}  // namespace

void EnemyVisibilityPresenter::OnTriggerEnter(Collider& other) {
    if (ModelController* model = ModelOf(other)) model->Show();
}

void EnemyVisibilityPresenter::OnTriggerExit(Collider& other) {
    if (ModelController* model = ModelOf(other)) model->Hide();
}

void EnemyVisibilityPresenter::Reflect(FieldSet&) {}

BULWARK_COMPONENT(EnemyVisibilityPresenter)

}  // namespace bulwark
