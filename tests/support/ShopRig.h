#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "economy/LootInfo.h"
#include "economy/Rarity.h"
#include "economy/WalletSO.h"
#include "equipment/ArmorInfo.h"
#include "equipment/BootsInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "support/HeroRig.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {

class Armor;
class ArmorShopController;
class Boots;
class BootsShopController;
class ItemView;
class PickedItemPresenter;
class Text;
class Weapon;
class WeaponShopController;

// Items of four levels priced 10, 20, 30 (values 5, 7, 10, 14; shown 100, 110, 120, 130),
// common (drop chance 1) or rare (0.3), unlocked unless given parts to collect.
struct ShopItems {
    ShopItems();
    LootInfo& Add(const std::string& name, bool rare, int32_t partsToUnlock = 0);
    MemoryPrefsStore prefs;
    Rarity common, rare;
    std::deque<LootInfo> loot;
};

// A code-built hero holding weapons and wearing armor and boots made from the given items, and
// one shop of each kind whose screens hold a grid of entries and a picked-item panel.
class ShopRig {
public:
    struct Screen {
        GameObject* canvas = nullptr;
        GameObject* grid = nullptr;
        PickedItemPresenter* panel = nullptr;
        ItemView* panelView = nullptr;
        Text* hint = nullptr;
        Text* level = nullptr;
        GameObject* upgradeButton = nullptr;
    };

    ShopRig(ShopItems& items, const std::vector<LootInfo*>& weapons, const std::vector<LootInfo*>& armors,
            const std::vector<LootInfo*>& boots, int32_t coins = 1000);
    ~ShopRig();

    // The names of the grid's items, in grid order.
    std::vector<std::string> WeaponGrid() const;
    std::vector<std::string> ArmorGrid() const;
    std::vector<std::string> BootsGrid() const;
    // Touches the entry of the named item.
    void TouchWeapon(const std::string& name);
    void TouchArmor(const std::string& name);
    void TouchBoots(const std::string& name);
    // The names of the entries showing the picked mark.
    std::vector<std::string> Marked(const Screen& screen) const;
    // The entry's level text.
    std::string EntryLevel(const Screen& screen, const std::string& name) const;
    std::string Held() const;
    std::string WornArmor() const;
    std::string WornBoots() const;

    ShopItems& items;
    // Assets outlive the scene that uses them, as loaded ones do: declared before the engine.
    WalletSO wallet;
    std::deque<WeaponInfo> weaponInfos;
    std::deque<ArmorInfo> armorInfos;
    std::deque<BootsInfo> bootsInfos;
    Engine engine;
    Scene& scene;
    HeroRig hero;
    std::vector<Weapon*> weapons;
    std::vector<Armor*> armors;
    std::vector<Boots*> boots;
    Screen weaponScreen, armorScreen, bootsScreen;
    WeaponShopController* weaponShop = nullptr;
    ArmorShopController* armorShop = nullptr;
    BootsShopController* bootsShop = nullptr;

private:
    Screen MakeScreen(const std::string& kind, const std::string& panelType);
    std::unique_ptr<CodeTemplate> weaponEntry_, armorEntry_, bootsEntry_;
};

}  // namespace bulwark
