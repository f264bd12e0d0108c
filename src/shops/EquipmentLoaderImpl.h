/*
 * Fills a shop's grid and passes on the player's choice. Inject finds the hero's collection if
 * none is set; Load then replaces the old entries with one per item in GridOrder's order and
 * connects each entry's Clicked to Choose. `_createdItems` remembers the entries so that the next
 * Load can destroy them.
 */
#pragma once

// Member definitions of EquipmentLoader; included by the concrete loaders' sources.

#include <string>

#include "economy/LootInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"
#include "shops/EquipmentLoader.h"
#include "shops/GridOrder.h"

namespace bulwark {

// A shop placed by a shared template cannot point at the level's hero: it takes the hero's
// collection from the container.
template <class Traits>
void EquipmentLoader<Traits>::Inject(Container& container) {
    // A reference, so the assignment below fills the concrete loader's own field.
    Collection*& collection = CollectionField();
    if (collection) return;
    if (PlayerController* player = container.Resolve<PlayerController>())
        collection = player->GetComponent<Collection>();
}

template <class Traits>
std::vector<typename Traits::Presenter*> EquipmentLoader<Traits>::Load() {
    // Clearing comes before the setup check, so a failed Load also removes the old entries.
    ClearOldItems();
    std::vector<Presenter*> built;
    Collection* collection = CollectionField();
    if (!collection || !PresenterPrefab() || !_grid) {
        Log::Error(std::string(Traits::kLoader) + " on '" + GetGameObject().Path() + "' needs a " +
                   Traits::kCollectionField + ", a " + Traits::kPrefabField + " and a _grid");
        return built;
    }
    for (Item* item : GridOrder(Traits::Items(*collection), Traits::LootOf, Traits::kByName)) {
        Presenter* presenter = CreatePresenter();
        // Every entry comes from the same template, so going on would only repeat the error for
        // each item.
        if (!presenter) break;
        presenter->Clicked.Add(this, &EquipmentLoader::Choose);
        // The item must be in place before Print, which reads its loot record.
        Traits::SetItem(*presenter, item);
        presenter->Print();
        _createdItems.push_back(presenter);
        built.push_back(presenter);
    }
    return built;
}

template <class Traits>
void EquipmentLoader<Traits>::Choose(Item* item) {
    const LootInfo* loot = Traits::LootOf(item);
    // The lock is checked at the touch, so an item unlocked after the grid was built can be chosen
    // without a new Load.
    if (loot && loot->IsUnlocked()) Chose().Raise(item);
}

template <class Traits>
void EquipmentLoader<Traits>::ClearOldItems() {
    // An entry may already have been destroyed elsewhere, so only live ones are destroyed here.
    for (Presenter* presenter : _createdItems)
        if (presenter && presenter->IsAlive()) Destroy(presenter->GetGameObject());
    _createdItems.clear();
}

template <class Traits>
typename Traits::Presenter* EquipmentLoader<Traits>::CreatePresenter() {
    GameObject& made = GetScene().Instantiate(*PresenterPrefab(), _grid);
    auto* presenter = made.GetComponent<Presenter>();
    if (!presenter) {
        Log::Error(std::string(Traits::kLoader) + " on '" + GetGameObject().Path() + "': its " + Traits::kPrefabField +
                   " has no " + Traits::kPresenterClass);
        // Removes the useless object from the grid; the caller gets null.
        Destroy(made);
    }
    return presenter;
}

}  // namespace bulwark
