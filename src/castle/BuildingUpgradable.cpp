/*
 * Ties a building's health, model and effect to an upgrader's level. Awake subscribes OnUpgrade
 * and hands the upgrader to the mesh changer, if there is one; a raise then applies the level's
 * health and plays the effect, while the model follows through the mesh changer's own
 * subscription. OnEnable applies the health without the effect. If the upgrader or the health
 * table is missing, ApplyUpgrades does nothing.
 */
#include "castle/BuildingUpgradable.h"

#include <string>

#include "castle/BuildingMeshChanger.h"
#include "castle/BuildingUpgradeEffect.h"
#include "castle/BuildingUpgrader.h"
#include "castle/BuildingUpgradesInfo.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void BuildingUpgradable::Reflect(FieldSet& f) {
    Building::Reflect(f);
    f.Field("_buildingUpgrader", _buildingUpgrader);
    f.Field("_upgradesInfo", _upgradesInfo);
}

void BuildingUpgradable::CheckFields(std::vector<FieldProblem>& problems) const {
    // A template leaves the upgrader to the scene that places it; a missing one is logged on waking.
    if (!_buildingUpgrader || !_upgradesInfo) return;
    // Levels count from 0, so an upgrader with 5 upgrades needs 6 healths.
    const size_t levels = static_cast<size_t>(_buildingUpgrader->UpgradesAmount()) + 1;
    if (_upgradesInfo->LevelCount() < levels)
        problems.push_back({"_upgradesInfo", "'" + _upgradesInfo->Name() + "' holds " +
                                                 std::to_string(_upgradesInfo->LevelCount()) +
                                                 " healths; the upgrader's levels 0.." +
                                                 std::to_string(levels - 1) + " need " + std::to_string(levels)});
}

void BuildingUpgradable::Awake() {
    Building::Awake();
    _upgradeEffect = GetComponent<BuildingUpgradeEffect>();
    if (!_buildingUpgrader || !_upgradesInfo) {
        Log::Error("Upgradable building " + GetGameObject().Path() + " needs an upgrader and a health table");
        return;
    }
    // Heard also while the building lies destroyed and inactive.
    _buildingUpgrader->Upgraded.Add(this, &BuildingUpgradable::OnUpgrade);
    _meshChanger = GetComponent<BuildingMeshChanger>();
    if (_meshChanger) _meshChanger->Init(_buildingUpgrader);
}

void BuildingUpgradable::OnEnable() { ApplyUpgrades(); }

void BuildingUpgradable::ApplyUpgrades() {
    if (!_buildingUpgrader || !_upgradesInfo) return;
    // The word `class` is needed: inside a building the accessor of the same name hides the type.
    if (class DamageReciever* holder = DamageReciever())
        holder->ChangeHealth(_upgradesInfo->GetCurrentHealth(_buildingUpgrader->UpgradeTimes()));
}

void BuildingUpgradable::OnUpgrade() {
    // A virtual call, so a subclass such as BuildingAttacker runs its own override on a raise.
    ApplyUpgrades();
    if (_upgradeEffect) _upgradeEffect->Play();
}

BULWARK_COMPONENT(BuildingUpgradable)

}  // namespace bulwark
