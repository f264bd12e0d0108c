#include "shops/ArmorsLoader.h"

#include "economy/LootInfo.h"
#include "equipment/Armor.h"
#include "equipment/ArmorCollection.h"
#include "equipment/ArmorInfo.h"
#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"
#include "shops/ArmorPresenter.h"
#include "shops/GridOrder.h"

namespace bulwark {
namespace {

LootInfo* LootOf(const Armor* item) {
    const ArmorInfo* info = item ? item->ArmorInfo() : nullptr;
    return info ? info->LootInfo() : nullptr;
}

}  // namespace

// A shop placed by a shared template cannot point at the level's hero: it takes the hero's
// collection from the container.
void ArmorsLoader::Inject(Container& container) {
    if (_armorsCollection) return;
    if (PlayerController* player = container.Resolve<PlayerController>())
        _armorsCollection = player->GetComponent<ArmorCollection>();
}

std::vector<ArmorPresenter*> ArmorsLoader::Load() {
    ClearOldItems();
    std::vector<ArmorPresenter*> built;
    if (!_armorsCollection || !_armorPresenterPrefab || !_grid) {
        Log::Error("ArmorsLoader on '" + GetGameObject().Path() + "' needs a _armorsCollection, a _armorPresenterPrefab and a _grid");
        return built;
    }
    for (Armor* item : GridOrder(_armorsCollection->Armors(), LootOf, false)) {
        ArmorPresenter* presenter = CreatePresenter();
        if (!presenter) break;
        presenter->Clicked.Add(this, &ArmorsLoader::ChooseArmor);
        presenter->_armor = item;
        presenter->Print();
        _createdItems.push_back(presenter);
        built.push_back(presenter);
    }
    return built;
}

// A locked item can be looked at in the panel but never worn.
void ArmorsLoader::ChooseArmor(Armor* item) {
    const LootInfo* loot = LootOf(item);
    if (loot && loot->IsUnlocked()) ArmorChose.Raise(item);
}

void ArmorsLoader::ClearOldItems() {
    for (ArmorPresenter* presenter : _createdItems)
        if (presenter && presenter->IsAlive()) Destroy(presenter->GetGameObject());
    _createdItems.clear();
}

ArmorPresenter* ArmorsLoader::CreatePresenter() {
    GameObject& made = GetScene().Instantiate(*_armorPresenterPrefab, _grid);
    auto* presenter = made.GetComponent<ArmorPresenter>();
    if (!presenter) {
        Log::Error("ArmorsLoader on '" + GetGameObject().Path() + "': its _armorPresenterPrefab has no ArmorPresenter");
        Destroy(made);
    }
    return presenter;
}

void ArmorsLoader::Reflect(FieldSet& f) {
    f.Field("_armorsCollection", _armorsCollection);
    f.Field("_armorPresenterPrefab", _armorPresenterPrefab);
    f.Field("_grid", _grid);
}

BULWARK_COMPONENT(ArmorsLoader)

}  // namespace bulwark
