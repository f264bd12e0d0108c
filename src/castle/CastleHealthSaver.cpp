#include "castle/CastleHealthSaver.h"

#include "castle/Building.h"
#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

std::string CastleHealthSaver::KeyOf(std::size_t index) {
    std::string key(HOUSE_HEALTH_KEY);
    key.replace(key.find("{0}"), 3, std::to_string(index));
    return key;
}

void CastleHealthSaver::Init(const std::vector<Building*>& buildings) { _buildings = buildings; }

void CastleHealthSaver::Load() {
    for (std::size_t i = 0; i < _buildings.size(); ++i) {
        Building* building = _buildings[i];
        DamageReciever* holder = building->DamageReciever();
        if (!holder) continue;
        // Absent (or not a number): the health the building already has.
        const int32_t value = PlayerPrefs::GetInt(KeyOf(i), holder->Health());
        holder->SetHealth(value);
        if (value <= 0) building->SetDestroyed();
    }
}

void CastleHealthSaver::Save() {
    for (std::size_t i = 0; i < _buildings.size(); ++i)
        if (DamageReciever* holder = _buildings[i]->DamageReciever()) PlayerPrefs::SetInt(KeyOf(i), holder->Health());
}

void CastleHealthSaver::Reset() {
    for (std::size_t i = 0; i < _buildings.size(); ++i) PlayerPrefs::DeleteKey(KeyOf(i));
}

BULWARK_COMPONENT(CastleHealthSaver)

}  // namespace bulwark
