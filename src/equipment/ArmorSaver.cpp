#include "equipment/ArmorSaver.h"

#include <string>

#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/ArmorCollection.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

void ArmorSaver::Reflect(FieldSet& f) {
    f.Field("_armorChanger", _armorChanger);
    f.Field("_armorsCollection", _armorsCollection);
}

void ArmorSaver::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!_armorChanger) problems.push_back({"_armorChanger", "expected the hero's ArmorChanger, got null"});
    if (!_armorsCollection) problems.push_back({"_armorsCollection", "expected the hero's ArmorCollection, got null"});
}

void ArmorSaver::Start() {
    if (!_armorChanger || !_armorsCollection) {
        Log::Error("ArmorSaver on " + GetGameObject().Path() + " needs an _armorChanger and an _armorsCollection");
        return;
    }
    LoadArmor();
    // Subscribed after the load, so putting the stored armor back on does not store it again.
    _armorChanger->Changed.Add(this, &ArmorSaver::SaveWeapon);
}

int32_t ArmorSaver::LastPickedArmorIndex() const {
    return PlayerPrefs::HasKey(LAST_PICKED_ARMOR_KEY) ? PlayerPrefs::GetInt(LAST_PICKED_ARMOR_KEY) : -1;
}

void ArmorSaver::SetLastPickedArmorIndex(int32_t index) { PlayerPrefs::SetInt(LAST_PICKED_ARMOR_KEY, index); }

Armor* ArmorSaver::LastPickedArmor() const {
    const int32_t index = LastPickedArmorIndex();
    if (!_armorsCollection || index < 0) return nullptr;
    const auto& armors = _armorsCollection->Armors();
    return static_cast<size_t>(index) < armors.size() ? armors[static_cast<size_t>(index)] : nullptr;
}

void ArmorSaver::LoadArmor() {
    const int32_t index = LastPickedArmorIndex();
    if (index < 0) return;
    Armor* armor = LastPickedArmor();
    // A shortened collection or a damaged store: the stored value stays until an armor is
    // chosen here.
    if (!armor) {
        Log::Warning("Stored armor " + std::to_string(index) + " is not in " +
                     _armorsCollection->GetGameObject().Path() + " of " +
                     std::to_string(_armorsCollection->Armors().size()) + " armors; the hero wears none");
        return;
    }
    if (!armor->IsUnlocked()) {
        Log::Warning("Stored armor " + std::to_string(index) + " (" + armor->GetGameObject().Name() +
                     ") is locked; the hero wears none");
        return;
    }
    _armorChanger->Change(armor);
}

// Bears the weapon saver's name; the argument is the armor put on.
void ArmorSaver::SaveWeapon(Armor* weapon) {
    const auto& armors = _armorsCollection->Armors();
    for (size_t i = 0; i < armors.size(); ++i) {
        if (armors[i] == weapon) {
            SetLastPickedArmorIndex(static_cast<int32_t>(i));
            return;
        }
    }
    SetLastPickedArmorIndex(0);
}

BULWARK_COMPONENT(ArmorSaver)

}  // namespace bulwark
