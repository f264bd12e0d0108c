#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "economy/LootInfo.h"
#include "economy/Rarity.h"
#include "equipment/ArmorInfo.h"
#include "equipment/BootsInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark {

class Armor;
class ArmorChanger;
class ArmorCollection;
class ArmorSaver;
class Boots;
class BootsChanger;
class BootsCollection;
class BootsSaver;
class DamageReciever;
class NavAgentMove;

// The items of a run, kept apart from any scene as data assets are: armors worth 150/200/250
// and boots worth a speed of 6.6/7.2/7.8 (shown as 110/120/130 %) at their first level, each of
// five levels and unlocked, and a preference store that outlives the runs.
struct EquipmentItems {
    EquipmentItems();

    // An item of `values.size()` levels priced 10, 20, ... per level.
    LootInfo& AddItem(const std::string& name, std::vector<float> values, std::vector<float> fake = {});
    void Lock(LootInfo& item, int32_t parts = 3);

    MemoryPrefsStore prefs;
    Rarity common;
    std::deque<LootInfo> loot;
    std::deque<ArmorInfo> armorInfos;
    std::deque<BootsInfo> bootsInfos;
};

// One run of a code-built hero (health 120, speed 6) wearing the items' armors and boots: every
// look an inactive child, both changers and collections on the hero, and the savers when asked.
// The savers' Start has run once the constructor returns.
struct EquipmentRig {
    EquipmentRig(EquipmentItems& items, bool withSavers = true);

    EquipmentItems& items;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Equipment");
    GameObject* hero = nullptr;
    DamageReciever* health = nullptr;
    NavAgentMove* mover = nullptr;
    ArmorChanger* armorChanger = nullptr;
    BootsChanger* bootsChanger = nullptr;
    ArmorCollection* armorCollection = nullptr;
    BootsCollection* bootsCollection = nullptr;
    ArmorSaver* armorSaver = nullptr;
    BootsSaver* bootsSaver = nullptr;
    std::vector<Armor*> armors;
    std::vector<Boots*> boots;
};

// The names of the given items whose looks are shown, in order.
template <class Item>
std::vector<std::string> ActiveLooks(const std::vector<Item*>& items) {
    std::vector<std::string> names;
    for (const Item* item : items)
        if (item->GetGameObject().ActiveSelf()) names.push_back(item->GetGameObject().Name());
    return names;
}

}  // namespace bulwark
