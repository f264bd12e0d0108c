#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class Armor;
class ArmorPresenter;
class ArmorCollection;
class Container;
class FieldSet;
class GameObject;
class Template;

// Builds the armor shop's grid: the unlocked items from the rarest to the most common, then
// the locked ones from the most common to the rarest. A touch on an entry asks for its item to
// be worn.
class ArmorsLoader : public Component {
public:
    Event<Armor*> ArmorChose;

    ArmorCollection* _armorsCollection = nullptr;  // the hero's own when not set
    const Template* _armorPresenterPrefab = nullptr;
    GameObject* _grid = nullptr;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;

    // Destroys the last build's entries and makes the new ones, in grid order.
    std::vector<ArmorPresenter*> Load();
    void ChooseArmor(Armor* item);

private:
    void ClearOldItems();
    ArmorPresenter* CreatePresenter();

    std::vector<ArmorPresenter*> _createdItems;
};

}  // namespace bulwark
