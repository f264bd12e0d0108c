#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class Armor;
class FieldSet;
class Image;
class ItemView;
class LootInfo;

// One entry of the armor shop's grid; its touch control calls OnClick.
class ArmorPresenter : public Component {
public:
    Event<::bulwark::Armor*> Clicked;

    ItemView* _itemView = nullptr;
    Image* _blockedImage = nullptr;
    class Armor* _armor = nullptr;

    void Reflect(FieldSet& f);

    class Armor* Armor() const { return _armor; }
    // The entry's item record, or null.
    LootInfo* Loot() const;

    void Init(class Armor* item) { _armor = item; }
    void Print();
    void OnClick();
    void Pick();
    void Unpick();
};

}  // namespace bulwark
