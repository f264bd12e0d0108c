#include "shops/BootsLoader.h"

#include "economy/LootInfo.h"
#include "equipment/Boots.h"
#include "equipment/BootsCollection.h"
#include "equipment/BootsInfo.h"
#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"
#include "shops/BootsPresenter.h"
#include "shops/GridOrder.h"

namespace bulwark {
namespace {

LootInfo* LootOf(const Boots* item) {
    const BootsInfo* info = item ? item->BootsInfo() : nullptr;
    return info ? info->LootInfo() : nullptr;
}

}  // namespace

// A shop placed by a shared template cannot point at the level's hero: it takes the hero's
// collection from the container.
void BootsLoader::Inject(Container& container) {
    if (_bootsCollection) return;
    if (PlayerController* player = container.Resolve<PlayerController>())
        _bootsCollection = player->GetComponent<BootsCollection>();
}

std::vector<BootsPresenter*> BootsLoader::Load() {
    ClearOldItems();
    std::vector<BootsPresenter*> built;
    if (!_bootsCollection || !_bootsPresenterPrefab || !_grid) {
        Log::Error("BootsLoader on '" + GetGameObject().Path() + "' needs a _bootsCollection, a _bootsPresenterPrefab and a _grid");
        return built;
    }
    for (Boots* item : GridOrder(_bootsCollection->Bootses(), LootOf, true)) {
        BootsPresenter* presenter = CreatePresenter();
        if (!presenter) break;
        presenter->Clicked.Add(this, &BootsLoader::ChooseArmor);
        presenter->_boots = item;
        presenter->Print();
        _createdItems.push_back(presenter);
        built.push_back(presenter);
    }
    return built;
}

// A locked item can be looked at in the panel but never worn.
void BootsLoader::ChooseArmor(Boots* item) {
    const LootInfo* loot = LootOf(item);
    if (loot && loot->IsUnlocked()) BootsChose.Raise(item);
}

void BootsLoader::ClearOldItems() {
    for (BootsPresenter* presenter : _createdItems)
        if (presenter && presenter->IsAlive()) Destroy(presenter->GetGameObject());
    _createdItems.clear();
}

BootsPresenter* BootsLoader::CreatePresenter() {
    GameObject& made = GetScene().Instantiate(*_bootsPresenterPrefab, _grid);
    auto* presenter = made.GetComponent<BootsPresenter>();
    if (!presenter) {
        Log::Error("BootsLoader on '" + GetGameObject().Path() + "': its _bootsPresenterPrefab has no BootsPresenter");
        Destroy(made);
    }
    return presenter;
}

void BootsLoader::Reflect(FieldSet& f) {
    f.Field("_bootsCollection", _bootsCollection);
    f.Field("_bootsPresenterPrefab", _bootsPresenterPrefab);
    f.Field("_grid", _grid);
}

BULWARK_COMPONENT(BootsLoader)

}  // namespace bulwark
