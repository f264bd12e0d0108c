/*
 * Keeps the model of the upgrader's current level active. Init subscribes to the upgrader and
 * shows the present level at once; later raises arrive in OnUpgraded, and both ways end in Change,
 * which swaps the active object.
 */
#include "castle/BuildingMeshChanger.h"

#include <algorithm>
#include <string>

#include "castle/BuildingUpgrader.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace bulwark {

void BuildingMeshChanger::Reflect(FieldSet& f) { f.Field("_renderers", _renderers); }

void BuildingMeshChanger::CheckFields(std::vector<FieldProblem>& problems) const {
    for (size_t i = 0; i < _renderers.size(); ++i)
        if (!_renderers[i]) problems.push_back({"_renderers[" + std::to_string(i) + "]", "expected a model, got null"});
}

void BuildingMeshChanger::Init(BuildingUpgrader* upgrader) {
    _buildingUpgrader = upgrader;
    if (!upgrader) return;
    upgrader->Upgraded.Add(this, &BuildingMeshChanger::OnUpgraded);
    LoadCurrentMesh();
}

void BuildingMeshChanger::LoadCurrentMesh() {
    // With 5 models and 3 upgrades, level 3 is complete and shows entry 4, not entry 3.
    if (_buildingUpgrader->IsCompletelyUpgraded()) Change(LastIndex());
    else Change(_buildingUpgrader->UpgradeTimes());
}

void BuildingMeshChanger::OnUpgraded() {
    if (!_buildingUpgrader->IsCompletelyUpgraded()) {
        Change(_buildingUpgrader->UpgradeTimes());
        return;
    }
    Change(LastIndex());
    // From here on no raise, a reset's included, reaches this component.
    _buildingUpgrader->Upgraded.Remove(this, &BuildingMeshChanger::OnUpgraded);
}

void BuildingMeshChanger::Change(int index) {
    // With no models LastIndex() is -1, and clamp with a low bound above its high one is
    // undefined.
    if (_renderers.empty()) return;
    // Null before the first change, and also after a null entry was chosen.
    if (_currentRenderer) {
        _currentRenderer->GetGameObject().SetActive(false);
    } else {
        for (MeshRenderer* r : _renderers)
            if (r) r->GetGameObject().SetActive(false);
    }
    // A level past the models shows the top one, one below 0 the first.
    _currentRenderer = _renderers[static_cast<size_t>(std::clamp(index, 0, LastIndex()))];
    if (_currentRenderer) _currentRenderer->GetGameObject().SetActive(true);
}

BULWARK_COMPONENT(BuildingMeshChanger)

}  // namespace bulwark
