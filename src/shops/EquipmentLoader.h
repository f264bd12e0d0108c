#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class Container;
class GameObject;
class Template;

// Builds the grid of one kind of worn equipment's shop (armor, boots): the unlocked items from
// the rarest to the most common, then the locked ones from the most common to the rarest. A
// touch on an entry asks for its item to be worn. `Traits` names the kind:
//   Item, Collection, Presenter          the item class, the hero's collection of it, its entry
//   kByName                              whether grid ties stand in the order of item names
//   LootOf(const Item*), Items(const Collection&), SetItem(Presenter&, Item*)
//   kLoader, kCollectionField, kPrefabField, kPresenterClass   the words of its setup errors
// The member definitions live in shops/EquipmentLoaderImpl.h, included by the concrete loaders'
// sources only.
template <class Traits>
class EquipmentLoader : public Component {
public:
    using Item = typename Traits::Item;
    using Collection = typename Traits::Collection;
    using Presenter = typename Traits::Presenter;

    GameObject* _grid = nullptr;

    void Inject(Container& container) override;

    // Destroys the last build's entries and makes the new ones, in grid order.
    std::vector<Presenter*> Load();

protected:
    // The concrete loader's content fields and announcement.
    virtual Collection*& CollectionField() = 0;
    virtual const Template* PresenterPrefab() const = 0;
    virtual Event<Item*>& Chose() = 0;

    // A locked item can be looked at in the panel but never worn.
    void Choose(Item* item);

private:
    void ClearOldItems();
    Presenter* CreatePresenter();

    std::vector<Presenter*> _createdItems;
};

}  // namespace bulwark
