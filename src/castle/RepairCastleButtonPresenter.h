#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class CastleRepairController;
class FieldSet;
class GameObject;
class Text;

// The repair-only button: shown with its price while the castle is damaged.
class RepairCastleButtonPresenter : public Component {
public:
    CastleRepairController* _castleRepairController = nullptr;
    GameObject* _button = nullptr;
    Text* _priceField = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;

    void ShowPrice();
    // The button's action.
    void RepairCall();
};

}  // namespace bulwark
