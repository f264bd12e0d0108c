/*
 * Follows the picked weapon from key press to stored preference and into the next run. Runs that
 * share a TempDir share their saved data, so a test ends one HeroScene by closing its scope before
 * it opens the next. Stored values are zero-based positions in the hero's collection, one less
 * than the number on the key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Key.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/HeroScene.h"
#include "support/TempDir.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponSaver.h"

namespace bulwark {
namespace {

constexpr std::string_view kKey = WeaponSaver::LAST_PICKED_WEAPON_KEY;

int K(Key k) { return static_cast<int>(k); }

// The hero template's collection: Sword, Spear, Hammer, Bow, Crossbow, StormBow; the sword
// and the bow are unlocked from the start.
TEST(WeaponSavingTest, FreshInstallHoldsTheFirstWeaponAndStoresNothing) {
    TempDir dir;
    HeroScene run(dir);
    EXPECT_EQ(run.Held(), "Sword");
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
    // Further frames show that merely holding the default weapon never writes the key later on.
    run.GetEngine().StepFrames(10);
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

TEST(WeaponSavingTest, ChosenWeaponIsTheNextRunsWeapon) {
    TempDir dir;
    {
        HeroScene run(dir);
        run.Press(K(Key::Alpha4));
        EXPECT_EQ(run.Held(), "Bow");
        EXPECT_EQ(PlayerPrefs::GetInt(kKey), 3);
    }
    HeroScene next(dir);
    EXPECT_EQ(next.Held(), "Bow");
}

TEST(WeaponSavingTest, LockedWeaponsAreRefusedAndTheLaterKeyOfAFrameWins) {
    TempDir dir;
    HeroScene run(dir);
    std::vector<std::string> changes;
    // The subscription comes after the scene is built, so the list holds only changes made from
    // here on.
    run.Changer().Changed.Add([&](Weapon* const& w) { changes.push_back(w->GetGameObject().Name()); });
    run.Press(K(Key::Alpha3));  // the hammer is locked
    EXPECT_EQ(run.Held(), "Sword");
    EXPECT_TRUE(changes.empty());
    // The bow's key goes in first, yet the sword is announced first: keys are handled in table
    // order, not in press order. The last one handled stays in hand.
    Input::Synthetic().KeyPress(Key::Alpha4);
    Input::Synthetic().KeyPress(Key::Alpha1);
    run.GetEngine().StepFrames(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"Sword", "Bow"}));  // in the table's order
    EXPECT_EQ(run.Held(), "Bow");
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), 3);
    run.Press(K(Key::Q));  // position 9: beyond a collection of six
    EXPECT_EQ(run.Held(), "Bow");
}

TEST(WeaponSavingTest, UnlockedItemIsTakenByItsKey) {
    TempDir dir;
    {
        HeroScene run(dir);
        // Progress is written in one run and read in the next, so the unlock is in place when the
        // second scene builds its collection.
        PlayerPrefs::SetInt("Hammer_picked_parts", 5);
    }
    HeroScene run(dir);
    run.Press(K(Key::Alpha3));
    EXPECT_EQ(run.Held(), "Hammer");
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
}

TEST(WeaponSavingTest, StoredPositionOutsideTheCollectionFallsBackToTheFirst) {
    // With six weapons the valid positions are 0 to 5, so 6 is the first one too high and -1 the
    // first one too low.
    for (int stored : {6, 14, -1}) {
        TempDir dir;
        {
            HeroScene run(dir);
            PlayerPrefs::SetInt(kKey, stored);
        }
        HeroScene run(dir);
        EXPECT_EQ(run.Held(), "Sword") << stored;
        EXPECT_EQ(PlayerPrefs::GetInt(kKey), stored);  // kept until a weapon is chosen here
    }
}

TEST(WeaponSavingTest, ReactivatedChangerAnnouncesItsWeaponAgain) {
    TempDir dir;
    HeroScene run(dir);
    std::vector<std::string> changes;
    run.Changer().Changed.Add([&](Weapon* const& w) { changes.push_back(w->GetGameObject().Name()); });
    run.Changer().SetEnabled(false);
    run.Changer().SetEnabled(true);
    // A single entry shows that disabling announces nothing and enabling announces exactly once.
    EXPECT_EQ(changes, std::vector<std::string>{"Sword"});
    EXPECT_TRUE(run.Changer().CurrentWeapon()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace bulwark
