#pragma once

#include <vector>

namespace bulwark {

class GameObject;
class LootInfo;
class ShopController;

// One item of a shop as the bot reads it.
struct ShopEntry {
    GameObject* object = nullptr;  // the grid entry's touch control (null when not listed)
    LootInfo* loot = nullptr;
    bool worn = false;  // the hero wears or holds this item
};

// What whichever of the three shops `shop` is sells, as the bot reads it.
class ShopEntries {
public:
    // The entries of the grid as last built, in grid order.
    static std::vector<ShopEntry> Of(ShopController& shop);
    // Every item of the shop's kind the hero has, from its collection (no touch controls).
    static std::vector<ShopEntry> Items(ShopController& shop);
};

}  // namespace bulwark
