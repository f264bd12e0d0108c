#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class BuyAbillityView;
class FieldSet;
class GameObject;
class ItemView;
class LootInfo;
class Text;

// The shop panel beside the grid: the picked item's view, the price of its next level with an
// upgrade button (hidden at the top level) and a hint with its value. Each shop derives its own
// panel to word the hint.
class PickedItemPresenter : public Component {
public:
    // The upgrade button was pressed while an item is shown.
    Event<> UpgradeRequest;

    ItemView* _itemView = nullptr;
    GameObject* _upgradeButton = nullptr;
    Text* _priceField = nullptr;
    Text* _upgradeHintField = nullptr;
    Color _improveColor = Color::Green();
    BuyAbillityView* _buyAbillity = nullptr;

    void Reflect(FieldSet& f);

    LootInfo* Item() const { return _item; }
    // Shows the panel with the item.
    void Init(LootInfo* item);
    // For the upgrade button.
    void CallUpgrade();

protected:
    void PrintItemInfo();
    virtual void OnItemCompletelyUpgraded();
    virtual void OnItemCanUpgraded();

    // _improveColor as RRGGBB, for the hint's colour tags; set by Init.
    const std::string& ColorHTML() const { return _colorHTML; }

    LootInfo* _item = nullptr;
    std::string _colorHTML;
};

}  // namespace bulwark
