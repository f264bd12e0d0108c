#include "castle/CastleHealthSaver.h"

#include "castle/Building.h"
#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"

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

// The buildings' keys go in one transaction: a kill half-way never leaves a castle that is
// part new and part old. It is written on the store's writer thread: a building's fall is a
// busy frame, and the disk need not hold it up.
void CastleHealthSaver::Save() {
    PrefsTransaction together{PrefsTransaction::Background{}};
    for (std::size_t i = 0; i < _buildings.size(); ++i)
        if (DamageReciever* holder = _buildings[i]->DamageReciever()) PlayerPrefs::SetInt(KeyOf(i), holder->Health());
    together.Commit();
}

// After a full fall the castle starts whole again: a quiet moment to refresh the store's copy.
void CastleHealthSaver::Reset() {
    PrefsTransaction together;
    for (std::size_t i = 0; i < _buildings.size(); ++i) PlayerPrefs::DeleteKey(KeyOf(i));
    if (together.Commit()) PlayerPrefs::Backup();
}

BULWARK_COMPONENT(CastleHealthSaver)

}  // namespace bulwark
