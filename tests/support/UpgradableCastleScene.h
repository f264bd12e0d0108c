#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "castle/BuildingMeshChanger.h"
#include "castle/BuildingUpgradable.h"
#include "castle/BuildingUpgrader.h"
#include "castle/BuildingUpgradesInfo.h"
#include "castle/Castle.h"
#include "castle/CastleRepairController.h"
#include "combat/DamageReciever.h"
#include "economy/WalletSO.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark::test {

// A castle whose buildings follow one upgrader, built in one scene build the way a level file
// builds it: "Castle" (castle, saver, repair controller) with "House0", "House1", ... each an
// upgradable building with one model child per level ("Model0".."Model3"), and the upgrader
// "CastleUpgrader" of three levels priced 100, 250 and 500 whose healths are 100, 150, 200 and
// 300. Repairs cost `pricePerPercent` per level. Nothing has started: StepFrames(1) runs Start.
class UpgradableCastleScene {
public:
    UpgradableCastleScene(Engine& engine, size_t houses, std::vector<int32_t> pricePerPercent = {3, 2, 2, 1});

    Castle* castle = nullptr;
    CastleRepairController* repair = nullptr;
    BuildingUpgrader* upgrader = nullptr;
    std::vector<GameObject*> houses;
    BuildingUpgradesInfo healths;
    WalletSO wallet;

    BuildingUpgradable& BuildingAt(size_t i) const { return *houses[i]->GetComponent<BuildingUpgradable>(); }
    DamageReciever& Holder(size_t i) const { return *houses[i]->GetComponent<DamageReciever>(); }
    BuildingMeshChanger& Models(size_t i) const { return *houses[i]->GetComponent<BuildingMeshChanger>(); }
    // The name of the model shown by house i ("Model2"), or "" when none is.
    std::string ShownModel(size_t i) const;
    // Takes `damage` of house i's health with an ordinary hit.
    void Hit(size_t i, int32_t damage) const;
};

}  // namespace bulwark::test
