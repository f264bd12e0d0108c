#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace bulwark {

class BuildingUpgrader;
class BuyAbillityView;
class CastleRepairController;
class FieldSet;
class GameObject;
class Image;
class Text;

// The repair-or-upgrade button: offers the repair while anything is damaged, otherwise the
// castle's next upgrade, and hides at the top level. It refreshes on activation, after an
// upgrade and after a repair.
class UpgradeRepairCastleButtonPresenter : public Component {
public:
    BuildingUpgrader* _buildingUpgrader = nullptr;
    CastleRepairController* _castleRepairController = nullptr;
    BuyAbillityView* _buyAbillityView = nullptr;
    GameObject* _button = nullptr;
    Text* _priceField = nullptr;
    Image* _icon = nullptr;
    std::string _repairIcon;
    std::string _upgradeIcon;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;

    // The button's action: repair if damaged, else upgrade.
    void OnClicked();
    void ShowInfo();
    void UpgradeCall();
    void RepairCall();

private:
    void PrintInfo(const std::string& icon, int32_t price);
};

}  // namespace bulwark
