#pragma once

#include "castle/Building.h"

namespace bulwark {

class BuildingMeshChanger;
class BuildingUpgradeEffect;
class BuildingUpgrader;
class BuildingUpgradesInfo;
class FieldSet;

// A building that follows an upgrader: at every level change, and whenever it is activated
// again, it takes the health of that level, shows that level's model and plays its effect.
class BuildingUpgradable : public Building {
public:
    BuildingUpgrader* _buildingUpgrader = nullptr;
    BuildingUpgradesInfo* _upgradesInfo = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    void Awake() override;
    void OnEnable() override;

    // Full health of the current level.
    virtual void ApplyUpgrades();

protected:
    BuildingUpgradeEffect* _upgradeEffect = nullptr;
    BuildingMeshChanger* _meshChanger = nullptr;

private:
    void OnUpgrade();
};

}  // namespace bulwark
