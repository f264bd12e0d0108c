/*
 * Builds a set of three armors and three boots, then a hero carrying them, so equipment code can
 * run without authored content. EquipmentItems owns the item data and the preference store;
 * EquipmentRig points its engine at that store, assembles the hero while inactive, links the parts
 * and activates it last. The rig keeps a reference and pointers into the items, so they must
 * outlive it. Rigs built in turn over the same items share saved preferences.
 */
#include "support/EquipmentRig.h"

#include "combat/DamageReciever.h"
#include "enemies/NavAgentMove.h"
#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/ArmorCollection.h"
#include "equipment/ArmorSaver.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsCollection.h"
#include "equipment/BootsSaver.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

EquipmentItems::EquipmentItems() {
    common._name = "Common";
    const char* armorNames[] = {"Leather", "Chain", "Plate"};
    for (int i = 0; i < 3; ++i) {
        const float v = 150.0f + 50.0f * static_cast<float>(i);
        // The stored address stays good because loot is a deque: growing it at the end moves no
        // element, where a vector could leave earlier pointers dangling. For i = 1 the values are
        // 200, 240, 280, 320, 360.
        armorInfos.emplace_back()._lootInfo = &AddItem(armorNames[i], {v, v + 40, v + 80, v + 120, v + 160});
    }
    const char* bootsNames[] = {"Sandals", "Striders", "Wings"};
    for (int i = 0; i < 3; ++i) {
        const float v = 6.6f + 0.6f * static_cast<float>(i);
        const float shown = 110.0f + 10.0f * static_cast<float>(i);
        bootsInfos.emplace_back()._lootInfo =
            &AddItem(bootsNames[i], {v, v + 0.3f, v + 0.6f, v + 0.9f, v + 1.2f},
                     {shown, shown + 5, shown + 10, shown + 15, shown + 20});
    }
}

LootInfo& EquipmentItems::AddItem(const std::string& name, std::vector<float> values, std::vector<float> fake) {
    LootInfo& item = loot.emplace_back();
    item._name = name;
    item._rarity = &common;
    item._upgradesAmount = static_cast<int32_t>(values.size());
    item._upgradePrices.clear();
    // Runs before values is moved from, since it needs the size. Five values give the prices 0,
    // 10, 20, 30, 40.
    for (size_t i = 0; i < values.size(); ++i) item._upgradePrices.push_back(static_cast<int32_t>(10 * i));
    item._upgradeValues = std::move(values);
    item._fakeUpgradeValues = std::move(fake);
    return item;
}

void EquipmentItems::Lock(LootInfo& item, int32_t parts) { item._partsPickToUnlock = parts; }

EquipmentRig::EquipmentRig(EquipmentItems& items_, bool withSavers) : items(items_) {
    engine.SetPrefsStore(&items.prefs);
    hero = &scene.CreateObject("Hero");
    // Nothing wakes while the hero is inactive, so the lists and links filled in further down are
    // in place before the first hook runs.
    hero->SetActive(false);
    health = &hero->AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 120; });
    mover = &hero->AddComponent<NavAgentMove>([](NavAgentMove& m) { m._speed = 6; });
    armorChanger = &hero->AddComponent<ArmorChanger>();
    bootsChanger = &hero->AddComponent<BootsChanger>();
    armorCollection = &hero->AddComponent<ArmorCollection>();
    bootsCollection = &hero->AddComponent<BootsCollection>();
    for (ArmorInfo& info : items.armorInfos) {
        GameObject& look = scene.CreateObject(info.LootInfo()->Name(), hero);
        // The look's own flag stays off when the hero is activated, so no item shows until
        // something turns it on.
        look.SetActive(false);
        armors.push_back(&look.AddComponent<Armor>([&](Armor& a) {
            a.armorInfo = &info;
            a._damageReciever = health;
        }));
    }
    for (BootsInfo& info : items.bootsInfos) {
        GameObject& look = scene.CreateObject(info.LootInfo()->Name(), hero);
        look.SetActive(false);
        boots.push_back(&look.AddComponent<Boots>([&](Boots& b) {
            b._bootsInfo = &info;
            b._moveHandler = mover;
        }));
    }
    // Assigned after both loops, when the lists are complete.
    armorCollection->_armors = armors;
    bootsCollection->_bootses = boots;
    if (withSavers) {
        armorSaver = &hero->AddComponent<ArmorSaver>([&](ArmorSaver& s) {
            s._armorChanger = armorChanger;
            s._armorsCollection = armorCollection;
        });
        bootsSaver = &hero->AddComponent<BootsSaver>([&](BootsSaver& s) {
            s._bootsChanger = bootsChanger;
            s._bootsCollection = bootsCollection;
        });
    }
    hero->SetActive(true);
    // Activation alone does not run Start; the first frame does.
    engine.StepFrames(1);
}

}  // namespace bulwark
