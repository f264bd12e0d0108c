#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class BuildingUpgrader;
class FieldSet;
class MeshRenderer;

// Shows one model per upgrade level (entry L for level L, the top model last). Once the top
// level is reached the top model stays, even after the upgrades are reset.
class BuildingMeshChanger : public Component {
public:
    std::vector<MeshRenderer*> _renderers;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    void Init(BuildingUpgrader* upgrader);
    // Hides the model shown (or, before the first change, every model) and shows entry `index`.
    void Change(int index);

    MeshRenderer* CurrentRenderer() const { return _currentRenderer; }

private:
    void LoadCurrentMesh();
    void OnUpgraded();
    int LastIndex() const { return static_cast<int>(_renderers.size()) - 1; }

    BuildingUpgrader* _buildingUpgrader = nullptr;
    MeshRenderer* _currentRenderer = nullptr;
};

}  // namespace bulwark
