/*
 * Turns the hero's weapon collection into grid entries and filters their clicks. Load removes the
 * previous entries, sorts the weapons with GridOrder and makes one prefab copy for each; a click
 * returns to ChooseWeapon, which passes only unlocked weapons on through WeaponChose.
 * _createdItems remembers the last build so that the next one can destroy it. The collection must
 * be set, by content or by Inject, before Load runs.
 */
#include "shops/WeaponsLoader.h"

#include "economy/LootInfo.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"
#include "shops/GridOrder.h"
#include "shops/WeaponPresenter.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"
#include "weapons/WeaponsCollection.h"

namespace bulwark {
namespace {

const LootInfo* LootOf(const Weapon* weapon) {
    const WeaponInfo* info = weapon ? weapon->WeaponInfo() : nullptr;
    return info ? info->LootInfo() : nullptr;
}

// A weapon without loot info counts as locked, so it is never offered to the hero.
bool IsUnlocked(const Weapon* weapon) {
    const LootInfo* loot = LootOf(weapon);
    return loot && loot->IsUnlocked();
}

}  // namespace

// A shop placed by a shared template cannot point at the level's hero: it takes the hero's
// collection from the container.
void WeaponsLoader::Inject(Container& container) {
    // A collection set in content wins. If the container has no player the field stays null, and
    // Load reports it.
    if (_weaponsCollection) return;
    if (PlayerController* player = container.Resolve<PlayerController>())
        _weaponsCollection = player->GetComponent<WeaponsCollection>();
}

std::vector<LootPresenter*> WeaponsLoader::LootPresenters() const {
    // A vector of derived pointers does not convert to a vector of base pointers, so a new one is
    // built element by element.
    return {_createdItems.begin(), _createdItems.end()};
}

std::vector<WeaponPresenter*> WeaponsLoader::Load() {
    // Clearing comes before the checks, so a failed Load leaves no old entries behind and returns
    // an empty list.
    ClearOldItems();
    std::vector<WeaponPresenter*> built;
    if (!_weaponsCollection || !weaponPresenterPrefab || !_grid) {
        Log::Error("WeaponsLoader on '" + GetGameObject().Path() +
                   "' needs a _weaponsCollection, a weaponPresenterPrefab and a _grid");
        return built;
    }
    for (Weapon* weapon : GridOrder(_weaponsCollection->Weapons(), LootOf, false)) AddPresenter(weapon, built);
    return built;
}

void WeaponsLoader::AddPresenter(Weapon* weapon, std::vector<WeaponPresenter*>& built) {
    WeaponPresenter* presenter = CreatePresenter();
    if (!presenter) return;
    // Subscribed before Load returns, hence ahead of any listener its caller adds to the same
    // entry.
    presenter->Clicked.Add(this, &WeaponsLoader::ChooseWeapon);
    presenter->_weapon = weapon;
    presenter->Print();
    _createdItems.push_back(presenter);
    built.push_back(presenter);
}

// A locked weapon can be looked at in the panel but never taken into the hero's hands.
void WeaponsLoader::ChooseWeapon(Weapon* weapon) {
    if (IsUnlocked(weapon)) WeaponChose.Raise(weapon);
}

void WeaponsLoader::ClearOldItems() {
    for (WeaponPresenter* presenter : _createdItems)
        if (presenter && presenter->IsAlive()) Destroy(presenter->GetGameObject());
    _createdItems.clear();
}

WeaponPresenter* WeaponsLoader::CreatePresenter() {
    GameObject& made = GetScene().Instantiate(*weaponPresenterPrefab, _grid);
    WeaponPresenter* presenter = made.GetComponent<WeaponPresenter>();
    if (!presenter) {
        Log::Error("WeaponsLoader on '" + GetGameObject().Path() + "': its weaponPresenterPrefab has no WeaponPresenter");
        // The useless copy would otherwise stay in the grid; the null returned makes AddPresenter
        // skip this weapon.
        Destroy(made);
    }
    return presenter;
}

void WeaponsLoader::Reflect(FieldSet& f) {
    f.Field("_weaponsCollection", _weaponsCollection);
    f.Field("weaponPresenterPrefab", weaponPresenterPrefab);
    f.Field("_grid", _grid);
}

BULWARK_COMPONENT(WeaponsLoader)

}  // namespace bulwark
