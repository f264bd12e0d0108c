/*
 * Checks how worn armor sets the hero's health and how the choice is stored. ArmorChanger puts an
 * armor on, the hero's DamageReciever takes its value, and the armor's position in the collection
 * goes into PlayerPrefs, from where the next rig picks it up. EquipmentItems holds the loot and
 * the prefs and is declared before the rig, so it outlasts it and can serve a second one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageReciever.h"
#include "economy/WalletSO.h"
#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/ArmorSaver.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/EquipmentRig.h"

namespace bulwark {
namespace {

constexpr std::string_view kKey = ArmorSaver::LAST_PICKED_ARMOR_KEY;

DamageInfo Hit(int32_t damage) { return DamageInfo(nullptr, damage, 0); }

// Starting up must not write the key by itself. 120 is the hero's health without armor.
TEST(ArmorTest, FreshInstallWearsNothingAndStoresNothing) {
    EquipmentItems items;
    EquipmentRig rig(items);
    rig.engine.StepFrames(5);
    EXPECT_EQ(rig.armorChanger->CurrentArmor(), nullptr);
    EXPECT_TRUE(ActiveLooks(rig.armors).empty());
    EXPECT_EQ(rig.health->Health(), 120);
    EXPECT_EQ(rig.health->MaxHealth(), 120);
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

TEST(ArmorTest, WearingAnArmorMakesItsValueTheHealthAndTheMaximum) {
    struct Case {
        float value;
        int32_t health;
    };
    // The fraction is cut off, not rounded: 99.9 gives 99. The value replaces the health left
    // after the blow, 120 - 70 = 50, and is not added to it.
    for (const Case c : {Case{250, 250}, Case{99.9f, 99}, Case{80.5f, 80}}) {
        EquipmentItems items;
        items.loot[0]._upgradeValues[0] = c.value;
        EquipmentRig rig(items);
        rig.health->TakeDamage(Hit(70));  // whatever it was before
        rig.armorChanger->Change(rig.armors[0]);
        EXPECT_EQ(rig.health->Health(), c.health) << c.value;
        EXPECT_EQ(rig.health->MaxHealth(), c.health) << c.value;
    }
}

TEST(ArmorTest, ChangingPutsOneLookOnAndAnnouncesIt) {
    EquipmentItems items;
    EquipmentRig rig(items);
    std::vector<Armor*> changes;
    int healthEvents = 0;
    rig.armorChanger->Changed.Add([&](Armor* const& a) { changes.push_back(a); });
    rig.health->HealthChaged.Add([&] { ++healthEvents; });
    rig.armorChanger->Change(rig.armors[0]);
    rig.armorChanger->Change(rig.armors[2]);
    EXPECT_EQ(ActiveLooks(rig.armors), std::vector<std::string>{"Plate"});
    EXPECT_EQ(rig.armorChanger->CurrentArmor(), rig.armors[2]);
    EXPECT_EQ(changes, (std::vector<Armor*>{rig.armors[0], rig.armors[2]}));
    // One health event for each change, although health and maximum both move.
    EXPECT_EQ(healthEvents, 2);
    EXPECT_EQ(rig.health->Health(), 250);
}

TEST(ArmorTest, BuyingTheWornArmorsNextLevelHealsToTheNewMaximum) {
    EquipmentItems items;
    WalletSO wallet;
    EquipmentRig rig(items);
    wallet.Replenish(100);
    rig.armorChanger->Change(rig.armors[0]);  // 150
    rig.health->TakeDamage(Hit(100));
    ASSERT_EQ(rig.health->Health(), 50);
    // The test does not call the changer again: the purchase reaches the worn armor through its
    // loot item. Health goes from 50 to the full 190, not up by the 40 gained.
    wallet.Purchase(items.loot[0]);
    EXPECT_EQ(items.loot[0].UpgradeTimes(), 2);
    EXPECT_EQ(rig.health->Health(), 190);
    EXPECT_EQ(rig.health->MaxHealth(), 190);
}

TEST(ArmorTest, UpgradingAnArmorTakenOffLeavesTheWornOnesHealth) {
    EquipmentItems items;
    WalletSO wallet;
    EquipmentRig rig(items);
    wallet.Replenish(100);
    rig.armorChanger->Change(rig.armors[0]);
    rig.armorChanger->Change(rig.armors[1]);  // 200
    wallet.Purchase(items.loot[0]);
    // Shows that the purchase went through; without it an unchanged health would prove nothing.
    // Leather's new 190 must not replace Chain's 200.
    EXPECT_EQ(items.loot[0].UpgradeTimes(), 2);
    EXPECT_EQ(rig.health->Health(), 200);
    EXPECT_EQ(rig.health->MaxHealth(), 200);
}

// A refused change leaves the worn armor, its look, the health and the stored position as they
// were, raises no event and logs a warning.
TEST(ArmorTest, ALockedArmorIsNeverWorn) {
    EquipmentItems items;
    items.Lock(items.loot[1]);
    EquipmentRig rig(items);
    LogCapture log;
    int changes = 0;
    rig.armorChanger->Changed.Add([&](Armor* const&) { ++changes; });
    rig.armorChanger->Change(rig.armors[0]);
    rig.armorChanger->Change(rig.armors[1]);
    EXPECT_EQ(rig.armorChanger->CurrentArmor(), rig.armors[0]);
    EXPECT_EQ(ActiveLooks(rig.armors), std::vector<std::string>{"Leather"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rig.health->Health(), 150);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Hero/Chain is locked"));
}

TEST(ArmorTest, TheChosenArmorIsWornAtTheNextStart) {
    EquipmentItems items;
    {
        // The first rig ends with this block, so only the stored position and the items carry over
        // to the next.
        EquipmentRig run(items);
        run.armorChanger->Change(run.armors[2]);
        EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
    }
    EquipmentRig next(items);
    EXPECT_EQ(next.armorChanger->CurrentArmor(), next.armors[2]);
    EXPECT_EQ(ActiveLooks(next.armors), std::vector<std::string>{"Plate"});
    EXPECT_EQ(next.health->Health(), 250);
    EXPECT_EQ(next.health->MaxHealth(), 250);
}

TEST(ArmorTest, AnArmorOutsideTheCollectionIsStoredAsTheFirst) {
    EquipmentItems items;
    EquipmentRig rig(items);
    // Plate stores 2 first, so the 0 read at the end must have been written by the change to the
    // stray armor.
    rig.armorChanger->Change(rig.armors[2]);
    GameObject& stray = rig.scene.CreateObject("Stray", rig.hero);
    Armor& armor = stray.AddComponent<Armor>([&](Armor& a) {
        a.armorInfo = &items.armorInfos[1];
        a._damageReciever = rig.health;
    });
    rig.armorChanger->Change(&armor);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), 0);
}

TEST(ArmorTest, AStoredPositionThatWearsNothingSaysWhy) {
    struct Case {
        int32_t stored;
        bool lockChain;
        const char* logged;  // null: nothing logged
    };
    // Three armors have positions 0 to 2, so 3 is the first one outside. A position of -1 also
    // wears nothing, but without a warning.
    for (const Case c : {Case{3, false, "Stored armor 3 is not in Hero of 3 armors; the hero wears none"},
                         Case{40, false, "Stored armor 40 is not in"},
                         Case{1, true, "Stored armor 1 (Chain) is locked; the hero wears none"},
                         Case{-1, false, nullptr}}) {
        EquipmentItems items;
        if (c.lockChain) items.Lock(items.loot[1]);
        items.prefs.SetInt(kKey, c.stored);
        // The stored armor is looked up while the rig starts, so the prefs and the log capture
        // must be ready before it is built.
        LogCapture log;
        EquipmentRig rig(items);
        EXPECT_EQ(rig.armorChanger->CurrentArmor(), nullptr) << c.stored;
        EXPECT_TRUE(ActiveLooks(rig.armors).empty()) << c.stored;
        EXPECT_EQ(rig.health->MaxHealth(), 120) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt(kKey), c.stored);  // kept until an armor is chosen
        if (c.logged) EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.stored;
        else EXPECT_FALSE(log.Contains(LogLevel::Warning, "Stored armor")) << c.stored;
    }
}

}  // namespace
}  // namespace bulwark
