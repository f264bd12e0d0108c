/*
 * Counts fallen buildings and raises an event when the last one falls. Awake subscribes to the
 * buildings and shares their list with the health saver, which Start then needs to load the
 * healths and count the fallen. A fall saves the healths or, when none stands, resets them; a
 * repair clears the count and saves.
 */
#include "castle/Castle.h"

#include "castle/CastleHealthSaver.h"
#include "castle/CastleRepairController.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void Castle::Awake() {
    _healthSaver = GetComponent<CastleHealthSaver>();
    // Buildings() fills _buildings on this first call; the handover below and the other methods
    // read the field directly.
    for (Building* building : Buildings()) building->Destroyed.Add(this, &Castle::OnBuildingDestroyed);
    if (_repairController) _repairController->Repaired.Add(this, &Castle::OnRepaired);
    if (_healthSaver) _healthSaver->_buildings = _buildings;
    else Log::Error("Castle " + GetGameObject().Path() + " has no CastleHealthSaver: building health is not kept");
}

void Castle::Start() {
    if (_healthSaver) _healthSaver->Load();
    // Counted afresh after loading, so a Destroyed raised during Load cannot count a building
    // twice.
    _destroyedBuildings = 0;
    for (Building* building : _buildings)
        if (building->IsDestroyed()) ++_destroyedBuildings;
}

void Castle::Update() { _retargets.Drain(); }

const std::vector<Building*>& Castle::Buildings() const {
    if (_buildings.empty()) _buildings = GetGameObject().GetComponentsInChildren<Building>();
    return _buildings;
}

void Castle::OnBuildingDestroyed(Building* const&) {
    ++_destroyedBuildings;
    if (_destroyedBuildings == static_cast<int>(_buildings.size())) {
        if (_healthSaver) _healthSaver->Reset();
        AllBuildingsDestroyed.Raise();
        return;
    }
    if (_healthSaver) _healthSaver->Save();
}

void Castle::OnRepaired() {
    _destroyedBuildings = 0;
    if (_healthSaver) _healthSaver->Save();
}

void Castle::Reflect(FieldSet& f) {
    f.Field("_repairController", _repairController);
    f.Field("AllBuildingsDestroyed", AllBuildingsDestroyed);
}

BULWARK_COMPONENT(Castle)

}  // namespace bulwark
