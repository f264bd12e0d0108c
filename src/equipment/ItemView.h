#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class Image;
class LootInfo;
class Text;

// Shows one item (weapon, armor or boots): icon, name, level progress while it is unlocked or
// parts progress while it is locked, the rarity's background, a lock mark and a picked mark.
// Every field but the icon may be left unset; an unset one is skipped.
class ItemView : public Component {
public:
    Image* _icon = nullptr;
    Text* _nameField = nullptr;
    Text* _upgradesProgressField = nullptr;
    Text* _collectProgressField = nullptr;
    Image* _background = nullptr;
    Image* _blockedImage = nullptr;
    Image* _pickedImage = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    void Print(const LootInfo* loot);
    void Pick();
    void Unpick();
};

}  // namespace bulwark
