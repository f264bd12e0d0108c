#pragma once

#include "platform/events/Event.h"
#include "shops/LootPresenter.h"

namespace bulwark {

class FieldSet;
class Image;
class ItemView;
class Weapon;

// One weapon's entry in the weapon shop's grid; its touch control calls OnClick.
class WeaponPresenter : public LootPresenter {
public:
    Event<::bulwark::Weapon*> Clicked;

    ItemView* _itemView = nullptr;
    Image* _blockedImage = nullptr;
    class Weapon* _weapon = nullptr;

    void Reflect(FieldSet& f);

    class Weapon* Weapon() const { return _weapon; }
    class LootInfo* LootInfo() const override;

    void Init(class Weapon* weapon) { _weapon = weapon; }
    void Print();
    void OnClick();
    void Pick();
    void Unpick();
};

}  // namespace bulwark
