/*
 * Tests the weapon shop against a rig that joins a hero, a wallet, a collection and the shop's
 * screen. Touching an entry shows it in the panel, and only an unlocked one also goes into the
 * hands; the mark and the hero's pose follow the hands, not the panel. Upgrades go from the panel
 * to the shop, which charges the wallet, raises the item's level and announces it. The grid is
 * sorted when the shop object is activated, not on each visit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/LootInfo.h"
#include "equipment/PickedItemPresenter.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/animation/Animator.h"
#include "player/PlayerController.h"
#include "shops/WeaponShopController.h"
#include "weapons/WeaponInfo.h"
#include "support/ShopRig.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"

namespace bulwark {
namespace {

using Names = std::vector<std::string>;

// In collection order: A common and unlocked, B rare and unlocked, C common and locked (one of
// three parts found), D rare and locked.
class WeaponShopTest : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so C's first part is picked when the rig
    // already stands.
    WeaponShopTest() { c.Pick(); }
    ShopItems items;
    LootInfo& a = items.Add("A", false);
    LootInfo& b = items.Add("B", true);
    // The flag marks a rare item and the number is the parts needed; without a number the item is
    // unlocked from the start.
    LootInfo& c = items.Add("C", false, 3);
    LootInfo& d = items.Add("D", true, 3);
    ShopRig rig{items, {&a, &b, &c, &d}, {}, {}};
    WeaponShopController& shop = *rig.weaponShop;
    const ShopRig::Screen& screen = rig.weaponScreen;
};

TEST(WeaponShopOrderTest, UnlockedRarestFirstThenLockedMostCommonFirstTiesInCollectionOrder) {
    ShopItems items;
    LootInfo& a = items.Add("A", false);
    LootInfo& b = items.Add("B", true);
    LootInfo& c = items.Add("C", false, 2);
    LootInfo& d = items.Add("D", true, 2);
    LootInfo& e = items.Add("E", true);
    ShopRig rig{items, {&a, &b, &c, &d, &e}, {}, {}};
    // B and E are both rare and unlocked, so they keep their collection order ahead of the common
    // A. Among the locked ones rarity counts the other way round, which puts the common C before
    // the rare D.
    EXPECT_EQ(rig.WeaponGrid(), (Names{"B", "E", "A", "C", "D"}));
}

TEST_F(WeaponShopTest, HeldWeaponIsMarkedAndShownAndTheScreenOpensOnEnter) {
    EXPECT_EQ(rig.Held(), "A");
    // The mark, the panel and the level are filled in before Enter; entering only has to show the
    // screen.
    EXPECT_EQ(rig.Marked(screen), (Names{"A"}));
    EXPECT_EQ(screen.panel->Item(), &a);
    EXPECT_EQ(screen.level->text, "Lv. 1/4");

    int entered = 0;
    shop.Entered.Add([&] { ++entered; });
    shop.Enter();
    EXPECT_TRUE(screen.canvas->ActiveSelf());
    EXPECT_EQ(entered, 1);
}

TEST_F(WeaponShopTest, TouchingAnUnlockedEntryPutsTheWeaponInTheHandsAtOnce) {
    shop.Enter();
    rig.TouchWeapon("B");
    EXPECT_EQ(rig.Held(), "B");
    // The shop's own current weapon and the one in the hands must not drift apart.
    EXPECT_EQ(shop.CurrentWeapon()->WeaponInfo()->LootInfo(), &b);
    EXPECT_EQ(screen.panel->Item(), &b);
    EXPECT_EQ(rig.Marked(screen), (Names{"B"}));
}

TEST_F(WeaponShopTest, TouchingTheHeldEntryStillReEquipsIt) {
    // Counts the change events, since the name in the hands would be "A" whether or not the weapon
    // was equipped again.
    int changes = 0;
    rig.hero.controller->WeaponChanger()->Changed.Add([&](Weapon* const&) { ++changes; });
    rig.TouchWeapon("A");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rig.Held(), "A");
}

TEST_F(WeaponShopTest, LockedEntryIsLookedAtButNeverTakenIntoTheHands) {
    const int32_t coins = rig.wallet.Balance();
    int changes = 0;
    rig.hero.controller->WeaponChanger()->Changed.Add([&](Weapon* const&) { ++changes; });
    for (const char* locked : {"C", "D"}) {
        rig.TouchWeapon(locked);
        EXPECT_EQ(rig.Held(), "A") << locked;
        EXPECT_EQ(screen.panel->Item()->Name(), locked);
        EXPECT_EQ(rig.Marked(screen), (Names{"A"})) << "the mark stays on the weapon held";
        EXPECT_FALSE(screen.upgradeButton->ActiveSelf()) << "nothing to buy before it is unlocked";
        // Called past the hidden button, so the refusal must come from the logic behind it and not
        // only from the button being out of sight.
        screen.panel->CallUpgrade();
        EXPECT_EQ(rig.wallet.Balance(), coins);
    }
    EXPECT_EQ(changes, 0);
    // D was touched last and has none of its three parts; C has one, so it asks for 3 - 1 = 2.
    EXPECT_EQ(screen.hint->text, "Find 3 more parts to unlock");
    rig.TouchWeapon("C");
    EXPECT_EQ(screen.hint->text, "Find 2 more parts to unlock");
    EXPECT_EQ(c.UpgradeTimes(), 1);
}

TEST_F(WeaponShopTest, UpgradeBuysTheNextLevelReprintsAndAnnounces) {
    int upgraded = 0;
    shop.Upgraded.Add([&] { ++upgraded; });
    screen.panel->CallUpgrade();
    EXPECT_EQ(rig.wallet.Balance(), 990);
    EXPECT_EQ(a.UpgradeTimes(), 2);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(rig.EntryLevel(screen, "A"), "Lv. 2/4");
    EXPECT_EQ(screen.level->text, "Lv. 2/4");
    // The hint gives the present value and, in green, what the next level adds: 7 now and 7 + 3 =
    // 10 after it. At the top level there is nothing to add, so only the value is left.
    EXPECT_EQ(screen.hint->text, "7 <color=#00FF00>(+3)</color>");

    // Two more purchases take the level from 2 to the top, 4.
    screen.panel->CallUpgrade();
    screen.panel->CallUpgrade();
    EXPECT_EQ(a.UpgradeTimes(), 4);
    EXPECT_FALSE(screen.upgradeButton->ActiveSelf());
    EXPECT_EQ(screen.hint->text, "14");

    const int32_t coins = rig.wallet.Balance();
    shop.Upgrade(shop.CurrentWeapon());  // at the top level the purchase is refused
    EXPECT_EQ(rig.wallet.Balance(), coins);
    EXPECT_EQ(a.UpgradeTimes(), 4);
    // Three purchases and the refused one make four announcements, so a listener cannot take
    // Upgraded as proof that coins were spent.
    EXPECT_EQ(upgraded, 4) << "announced all the same";
}

TEST_F(WeaponShopTest, PurchaseTooDearChangesNothing) {
    // Writes the balance under the wallet's own key, leaving too little for the first upgrade.
    PlayerPrefs::SetInt(WalletSO::WALLET_KEY, 5);
    screen.panel->CallUpgrade();
    EXPECT_EQ(rig.wallet.Balance(), 5);
    EXPECT_EQ(a.UpgradeTimes(), 1);
}

TEST_F(WeaponShopTest, ReopeningKeepsTheGridAndExitGivesThePoseBackToTheHeldWeapon) {
    shop.Enter();
    rig.TouchWeapon("B");
    // A copy of the presenter pointers: finding it equal later shows that the entries are the same
    // objects and were not built anew.
    const auto before = shop.Presenters();
    int exited = 0;
    shop.Exited.Add([&] { ++exited; });
    shop.Exit();
    EXPECT_FALSE(screen.canvas->ActiveSelf());
    EXPECT_EQ(exited, 1);
    // Leaving clears the shop's current weapon, while the hero keeps B in his hands.
    EXPECT_EQ(shop.CurrentWeapon(), nullptr);
    shop.Enter();
    EXPECT_EQ(shop.Presenters(), before);
    EXPECT_EQ(rig.WeaponGrid(), (Names{"B", "A", "C", "D"}));
}

TEST_F(WeaponShopTest, RebuiltGridOnReactivationFollowsNewlyUnlockedItems) {
    c.Pick();
    c.Pick();  // the last two of its three parts
    ASSERT_TRUE(c.IsUnlocked());
    // Switching the object off and on rebuilds the grid, which Exit and Enter do not.
    shop.GetGameObject().SetActive(false);
    shop.GetGameObject().SetActive(true);
    rig.engine.StepFrames(1);
    // C now stands third as an unlocked common item tied with A, where before it was the first of
    // the locked ones. The order reads the same either way, so the touch that follows is what
    // shows the difference.
    EXPECT_EQ(rig.WeaponGrid(), (Names{"B", "A", "C", "D"}));
    rig.TouchWeapon("C");
    EXPECT_EQ(rig.Held(), "C");
}

TEST_F(WeaponShopTest, PoseFollowsTheKindOfTheWeaponInTheHands) {
    rig.weaponInfos[1]._weaponType = WeaponType::RangeLight;   // B
    rig.weaponInfos[2]._weaponType = WeaponType::RangeHeavy;   // C, locked
    Animator& animator = *rig.hero.animator;
    // Gives the shop pose the animator is in or, during a blend, the one it is heading for; "?"
    // means none of the three. The wait lets a change of weapon reach the animator first.
    auto pose = [&] {
        rig.engine.AdvanceSeconds(0.6f);
        const AnimatorStateInfo& next = animator.GetNextAnimatorStateInfo(4);
        const AnimatorStateInfo& now = animator.GetCurrentAnimatorStateInfo(4);
        for (const char* name : {"Sword Shop", "Bow Shop", "Crossbow Shop"})
            if ((animator.IsInTransition(4) ? next : now).IsName(name)) return std::string(name);
        return std::string("?");
    };
    shop.Enter();
    EXPECT_EQ(pose(), "Sword Shop");
    rig.TouchWeapon("B");
    EXPECT_EQ(pose(), "Bow Shop");
    // C would ask for "Crossbow Shop", so the pose shows whether the shop follows the hands or the
    // panel.
    rig.TouchWeapon("C");
    EXPECT_EQ(pose(), "Bow Shop") << "a locked weapon is only looked at";
    shop.Exit();
    rig.engine.AdvanceSeconds(1);
    shop.Enter();
    // B stayed in the hands through the exit, so the new visit starts from its pose and not from
    // the sword's.
    EXPECT_EQ(pose(), "Bow Shop");
}

TEST(WeaponShopHeldTest, WeaponOutsideTheCollectionLeavesNothingMarkedAndThePanelHidden) {
    ShopItems items;
    LootInfo& a = items.Add("A", false);
    ShopRig rig{items, {&a}, {}, {}};
    rig.hero.controller->WeaponChanger()->Change(nullptr);
    // The hands are already empty when the shop wakes again, so it has no held entry to mark or
    // show.
    rig.weaponShop->GetGameObject().SetActive(false);
    rig.weaponShop->GetGameObject().SetActive(true);
    EXPECT_TRUE(rig.Marked(rig.weaponScreen).empty());
    EXPECT_FALSE(rig.weaponScreen.panel->GetGameObject().ActiveSelf());
    rig.TouchWeapon("A");
    EXPECT_TRUE(rig.weaponScreen.panel->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace bulwark
