#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "shops/LootPresentersLoader.h"

namespace bulwark {

class Container;
class FieldSet;
class GameObject;
class Template;
class Weapon;
class WeaponPresenter;
class WeaponsCollection;

// Builds the weapon shop's grid: one entry per weapon of the hero's collection, the unlocked
// ones from the rarest to the most common, then the locked ones from the most common to the
// rarest (ties in collection order). A touch on an entry asks for its weapon to be worn.
class WeaponsLoader : public LootPresentersLoader {
public:
    Event<Weapon*> WeaponChose;

    WeaponsCollection* _weaponsCollection = nullptr;  // the hero's own when not set
    const Template* weaponPresenterPrefab = nullptr;
    GameObject* _grid = nullptr;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;

    std::vector<LootPresenter*> LootPresenters() const override;
    // Destroys the last build's entries and makes the new ones, in grid order.
    std::vector<WeaponPresenter*> Load();
    void ChooseWeapon(Weapon* weapon);

private:
    void ClearOldItems();
    WeaponPresenter* CreatePresenter();
    void AddPresenter(Weapon* weapon, std::vector<WeaponPresenter*>& built);

    std::vector<WeaponPresenter*> _createdItems;
};

}  // namespace bulwark
