#include "equipment/BootsSaver.h"

#include <string>

#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsCollection.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

void BootsSaver::Reflect(FieldSet& f) {
    f.Field("_bootsChanger", _bootsChanger);
    f.Field("_bootsCollection", _bootsCollection);
}

void BootsSaver::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!_bootsChanger) problems.push_back({"_bootsChanger", "expected the hero's BootsChanger, got null"});
    if (!_bootsCollection) problems.push_back({"_bootsCollection", "expected the hero's BootsCollection, got null"});
}

void BootsSaver::Start() {
    if (!_bootsChanger || !_bootsCollection) {
        Log::Error("BootsSaver on " + GetGameObject().Path() + " needs a _bootsChanger and a _bootsCollection");
        return;
    }
    LoadBoots();
    // Subscribed after the load, so putting the stored boots back on does not store them again.
    _bootsChanger->Changed.Add(this, &BootsSaver::SaveBoots);
}

int32_t BootsSaver::LastPickedBootsIndex() const {
    return PlayerPrefs::HasKey(LAST_PICKED_BOOTS_KEY) ? PlayerPrefs::GetInt(LAST_PICKED_BOOTS_KEY) : -1;
}

void BootsSaver::SetLastPickedBootsIndex(int32_t index) { PlayerPrefs::SetInt(LAST_PICKED_BOOTS_KEY, index); }

Boots* BootsSaver::LastPickedBoots() const {
    const int32_t index = LastPickedBootsIndex();
    if (!_bootsCollection || index < 0) return nullptr;
    const auto& bootses = _bootsCollection->Bootses();
    return static_cast<size_t>(index) < bootses.size() ? bootses[static_cast<size_t>(index)] : nullptr;
}

void BootsSaver::LoadBoots() {
    const int32_t index = LastPickedBootsIndex();
    if (index < 0) return;
    Boots* boots = LastPickedBoots();
    // A shortened collection or a damaged store: the stored value stays until boots are
    // chosen here.
    if (!boots) {
        Log::Warning("Stored boots " + std::to_string(index) + " are not in " +
                     _bootsCollection->GetGameObject().Path() + " of " +
                     std::to_string(_bootsCollection->Bootses().size()) + " boots; the hero wears none");
        return;
    }
    if (!boots->IsUnlocked()) {
        Log::Warning("Stored boots " + std::to_string(index) + " (" + boots->GetGameObject().Name() +
                     ") are locked; the hero wears none");
        return;
    }
    _bootsChanger->Change(boots);
}

void BootsSaver::SaveBoots(Boots* boots) {
    const auto& bootses = _bootsCollection->Bootses();
    for (size_t i = 0; i < bootses.size(); ++i) {
        if (bootses[i] == boots) {
            SetLastPickedBootsIndex(static_cast<int32_t>(i));
            return;
        }
    }
    SetLastPickedBootsIndex(0);
}

BULWARK_COMPONENT(BootsSaver)

}  // namespace bulwark
