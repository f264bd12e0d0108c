/*
 * Runs the hero template through HeroScene and checks which armor and boots it wears on a fresh
 * install, after a choice and after a restart. Worn reduces the outcome to one string, while the
 * health, speed and looks are checked apart from it. A restart is a second HeroScene over the same
 * TempDir, opened once the first has been destroyed, so the stored choice can reach the next hero
 * only through that directory.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/DamageReciever.h"
#include "economy/LootInfo.h"
#include "enemies/MoveHandler.h"
#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/ArmorCollection.h"
#include "equipment/ArmorInfo.h"
#include "equipment/ArmorSaver.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsCollection.h"
#include "equipment/BootsInfo.h"
#include "equipment/BootsSaver.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "support/HeroScene.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

// The hero template: armors LeatherArmor, ChainArmor, PlateArmor and boots LeatherBoots,
// SwiftBoots, WingedBoots, the leather ones free, the others unlocked by parts.
std::string Worn(HeroScene& run) {
    // An empty slot reads as "-", so leather armor without boots gives "LeatherArmor+-".
    const Armor* armor = run.Controller().ArmorChanger()->CurrentArmor();
    const Boots* boots = run.Controller().BootsChanger()->CurrentBoots();
    return (armor ? armor->GetGameObject().Name() : "-") + "+" + (boots ? boots->GetGameObject().Name() : "-");
}

TEST(HeroEquipmentTest, FreshInstallWearsNothingAndKeepsTheHerosOwnHealthAndSpeed) {
    TempDir dir;
    HeroScene run(dir);
    // Stepping some frames would bring out an item that is put on or stored late.
    run.GetEngine().StepFrames(10);
    EXPECT_EQ(Worn(run), "-+-");
    DamageReciever* health = run.Controller().DamageReciever();
    EXPECT_EQ(health->Health(), 120);
    EXPECT_EQ(health->MaxHealth(), 120);
    EXPECT_FLOAT_EQ(run.Controller().PlayerMove()->MoveHandler()->BaseMoveSpeed(), 6.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey(ArmorSaver::LAST_PICKED_ARMOR_KEY));
    EXPECT_FALSE(PlayerPrefs::HasKey(BootsSaver::LAST_PICKED_BOOTS_KEY));
    // A changer that reports no armor doesn't prove that the models are hidden, so each look is
    // checked by itself.
    for (const char* look : {"LeatherArmor", "ChainArmor", "PlateArmor"})
        EXPECT_FALSE(run.Player().Find("Model/Armors")->Find(look)->ActiveSelf()) << look;
}

TEST(HeroEquipmentTest, TheHerosItemsAreCompleteAndTheLeatherOnesFree) {
    TempDir dir;
    HeroScene run(dir);
    const auto& armors = run.Player().GetComponent<ArmorCollection>()->Armors();
    const auto& bootses = run.Player().GetComponent<BootsCollection>()->Bootses();
    // The sizes are asserted and not just expected, because the loop below indexes both lists up
    // to 2.
    ASSERT_EQ(armors.size(), 3u);
    ASSERT_EQ(bootses.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const LootInfo* armor = armors[i]->ArmorInfo()->LootInfo();
        const LootInfo* boots = bootses[i]->BootsInfo()->LootInfo();
        // Nothing has been collected in a new directory, so only position 0, the leather item, may
        // be unlocked.
        EXPECT_EQ(armor->IsUnlocked(), i == 0) << armor->Name();
        EXPECT_EQ(boots->IsUnlocked(), i == 0) << boots->Name();
        EXPECT_GT(armor->UpgradeValue(), 120) << armor->Name();  // every armor beats no armor
        // The hero moves at 6 and shows 100 % with nothing on, so each pair of boots has to beat
        // both figures.
        EXPECT_GT(boots->UpgradeValue(), 6) << boots->Name();
        EXPECT_GT(boots->FakeUpgradeValue(), 100) << boots->Name();
        EXPECT_NE(boots->FakeUpgradeValue(), boots->UpgradeValue()) << boots->Name();
    }
}

TEST(HeroEquipmentTest, ChosenItemsAreWornAtTheNextStart) {
    TempDir dir;
    {
        HeroScene run(dir);
        // The swift boots are locked on a fresh install and could not be put on; four parts are
        // enough to unlock them.
        PlayerPrefs::SetInt("SwiftBoots_picked_parts", 4);
        run.Controller().ArmorChanger()->Change(run.Player().GetComponent<ArmorCollection>()->Armors()[0]);
        run.Controller().BootsChanger()->Change(run.Player().GetComponent<BootsCollection>()->Bootses()[1]);
        EXPECT_EQ(Worn(run), "LeatherArmor+SwiftBoots");
        // What is stored is the position in the hero's collection, not a name, so reordering a
        // collection changes what an existing save puts on.
        EXPECT_EQ(PlayerPrefs::GetInt(ArmorSaver::LAST_PICKED_ARMOR_KEY), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(BootsSaver::LAST_PICKED_BOOTS_KEY), 1);
    }
    HeroScene next(dir);
    EXPECT_EQ(Worn(next), "LeatherArmor+SwiftBoots");
    // Nothing is chosen in this run, so 150 and 6.9 can come only from the restored items.
    EXPECT_EQ(next.Controller().DamageReciever()->MaxHealth(), 150);
    EXPECT_FLOAT_EQ(next.Controller().PlayerMove()->MoveHandler()->BaseMoveSpeed(), 6.9f);
    EXPECT_TRUE(next.Player().Find("Model/Boots/SwiftBoots")->ActiveSelf());
}

TEST(HeroEquipmentTest, AStoredLockedItemIsNotWorn) {
    TempDir dir;
    {
        HeroScene run(dir);
        // Written straight to the preferences, because choosing the locked armor through its
        // changer would not store it.
        PlayerPrefs::SetInt(ArmorSaver::LAST_PICKED_ARMOR_KEY, 2);  // the plate armor, still locked
        PlayerPrefs::SetInt(BootsSaver::LAST_PICKED_BOOTS_KEY, 0);
    }
    // Has to be in place before the scene is built, since the warning is given during start-up.
    LogCapture log;
    HeroScene next(dir);
    // The two slots are restored independently: the refused armor leaves the maximum health at 120
    // and doesn't keep the boots at position 0 from being worn.
    EXPECT_EQ(Worn(next), "-+LeatherBoots");
    EXPECT_EQ(next.Controller().DamageReciever()->MaxHealth(), 120);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored armor 2 (PlateArmor) is locked"));
}

}  // namespace
}  // namespace bulwark
