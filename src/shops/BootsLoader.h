#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class Boots;
class BootsPresenter;
class BootsCollection;
class Container;
class FieldSet;
class GameObject;
class Template;

// Builds the boots shop's grid: the unlocked items from the rarest to the most common, then
// the locked ones from the most common to the rarest. A touch on an entry asks for its item to
// be worn.
class BootsLoader : public Component {
public:
    Event<Boots*> BootsChose;

    BootsCollection* _bootsCollection = nullptr;  // the hero's own when not set
    const Template* _bootsPresenterPrefab = nullptr;
    GameObject* _grid = nullptr;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;

    // Destroys the last build's entries and makes the new ones, in grid order.
    std::vector<BootsPresenter*> Load();
    void ChooseArmor(Boots* item);

private:
    void ClearOldItems();
    BootsPresenter* CreatePresenter();

    std::vector<BootsPresenter*> _createdItems;
};

}  // namespace bulwark
