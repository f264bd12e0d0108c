#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class Boots;
class FieldSet;
class Image;
class ItemView;
class LootInfo;

// One entry of the boots shop's grid; its touch control calls OnClick.
class BootsPresenter : public Component {
public:
    Event<::bulwark::Boots*> Clicked;

    ItemView* _itemView = nullptr;
    Image* _blockedImage = nullptr;
    class Boots* _boots = nullptr;

    void Reflect(FieldSet& f);

    class Boots* Boots() const { return _boots; }
    // The entry's item record, or null.
    LootInfo* Loot() const;

    void Init(class Boots* item) { _boots = item; }
    void Print();
    void OnClick();
    void Pick();
    void Unpick();
};

}  // namespace bulwark
