#pragma once

#include <vector>

#include "castle/Building.h"
#include "enemies/RetargetQueue.h"
#include "platform/core/Component.h"
#include "platform/content/BoundEvent.h"

namespace bulwark {

class CastleHealthSaver;
class FieldSet;
class CastleRepairController;

// The castle's root: knows its buildings (their order is the order of the saved healths),
// counts the fallen ones and raises AllBuildingsDestroyed when none stands.
class Castle : public Component {
public:
    // Set in the scene; after its repair the castle counts nothing fallen and saves the healths.
    CastleRepairController* _repairController = nullptr;

    BoundEvent AllBuildingsDestroyed;

    void Reflect(FieldSet& f);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Every Building on the castle's object and its active descendants, in hierarchy order;
    // collected on first use.
    const std::vector<Building*>& Buildings() const;

    // Enemies whose target died choose their next one through this line, a few a frame.
    RetargetQueue& Retargets() { return _retargets; }

private:
    void OnBuildingDestroyed(Building* const& building);
    void OnRepaired();

    mutable std::vector<Building*> _buildings;
    CastleHealthSaver* _healthSaver = nullptr;
    int _destroyedBuildings = 0;
    RetargetQueue _retargets;
};

}  // namespace bulwark
