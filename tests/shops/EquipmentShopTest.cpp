/*
 * Uses the armor and boots shops as a player would, by touching entries and pressing upgrade, and
 * compares the screens with what the hero wears. Touching an unlocked entry puts the item on
 * immediately, while a locked one is merely shown in the panel. The mark in the grid therefore
 * follows the worn item, and the panel follows the touched one. Upgrades act on the panel's item
 * and reach the hero at once if it is worn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageReciever.h"
#include "economy/LootInfo.h"
#include "enemies/NavAgentMove.h"
#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/PickedItemPresenter.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "shops/ArmorShopController.h"
#include "shops/BootsShopController.h"
#include "support/ShopRig.h"

namespace bulwark {
namespace {

using Names = std::vector<std::string>;

TEST(EquipmentShopOrderTest, BootsTieByItemNameArmorsByCollectionOrder) {
    ShopItems items;
    // Boots in collection order A, B, C: A and B rare ("Zephyr" and "Anklets"), C common.
    LootInfo& bootsA = items.Add("Zephyr", true);
    LootInfo& bootsB = items.Add("Anklets", true);
    LootInfo& bootsC = items.Add("Clogs", false);
    // Locked boots are added in reverse alphabetical order, so that sorting them by name is
    // visible in the result.
    LootInfo& lockedX = items.Add("Yoke", false, 2);
    LootInfo& lockedW = items.Add("Waders", false, 2);
    LootInfo& armorA = items.Add("Tunic", false);
    LootInfo& armorB = items.Add("Mail", false);
    LootInfo& armorC = items.Add("Hauberk", false);
    ShopRig rig{items, {}, {&armorA, &armorB, &armorC}, {&bootsA, &bootsB, &bootsC, &lockedX, &lockedW}};
    // Rare boots come first, then common, then locked, and each group is ordered by name: Anklets
    // moves ahead of Zephyr although it was added later.
    EXPECT_EQ(rig.BootsGrid(), (Names{"Anklets", "Zephyr", "Clogs", "Waders", "Yoke"}));
    // Sorting by name would give Hauberk, Mail, Tunic; armors of equal standing keep the order of
    // their collection.
    EXPECT_EQ(rig.ArmorGrid(), (Names{"Tunic", "Mail", "Hauberk"}));
}

// Armors Leather (worn), Chain and a locked Plate; boots Sandals (worn), Striders and locked Wings.
class EquipmentShopTest : public ::testing::Test {
protected:
    // Declared before the references and the rig, which are built from it. Each reference must
    // stay valid while further items are added.
    ShopItems items;
    LootInfo& leather = items.Add("Leather", false);
    LootInfo& chain = items.Add("Chain", false);
    LootInfo& plate = items.Add("Plate", false, 3);
    LootInfo& sandals = items.Add("Sandals", false);
    LootInfo& striders = items.Add("Striders", false);
    LootInfo& wings = items.Add("Wings", false, 3);
    ShopRig rig{items, {}, {&leather, &chain, &plate}, {&sandals, &striders, &wings}};
    ArmorShopController& armorShop = *rig.armorShop;
    BootsShopController& bootsShop = *rig.bootsShop;
};

TEST_F(EquipmentShopTest, WornItemsAreMarkedWhenTheShopsOpen) {
    EXPECT_EQ(rig.Marked(rig.armorScreen), (Names{"Leather"}));
    EXPECT_EQ(rig.Marked(rig.bootsScreen), (Names{"Sandals"}));
    // The panel opens on the worn item without any touch.
    EXPECT_EQ(rig.bootsScreen.panel->Item(), &sandals);
}

TEST_F(EquipmentShopTest, TouchingAnEntryPutsItOnAtOnce) {
    rig.TouchArmor("Chain");
    EXPECT_EQ(rig.WornArmor(), "Chain");
    // The hero's health already matches the new armor, with no frame stepped after the touch.
    EXPECT_EQ(rig.hero.health->Health(), 5);
    EXPECT_EQ(rig.Marked(rig.armorScreen), (Names{"Chain"}));
    rig.TouchBoots("Striders");
    EXPECT_EQ(rig.WornBoots(), "Striders");
    EXPECT_EQ(rig.Marked(rig.bootsScreen), (Names{"Striders"}));
    EXPECT_EQ(rig.bootsScreen.panel->Item(), &striders);
}

TEST_F(EquipmentShopTest, LockedArmorAndBootsAreNeverWornThroughTheShop) {
    // Counting the change events catches a locked item that was put on and taken off again, which
    // comparing the worn names alone would miss.
    int armorChanges = 0, bootsChanges = 0;
    rig.hero.controller->ArmorChanger()->Changed.Add([&](Armor* const&) { ++armorChanges; });
    rig.hero.controller->BootsChanger()->Changed.Add([&](Boots* const&) { ++bootsChanges; });
    const int32_t coins = rig.wallet.Balance();
    rig.TouchArmor("Plate");
    rig.TouchBoots("Wings");
    EXPECT_EQ(rig.WornArmor(), "Leather");
    EXPECT_EQ(rig.WornBoots(), "Sandals");
    EXPECT_EQ(armorChanges + bootsChanges, 0);
    EXPECT_EQ(rig.armorScreen.panel->Item(), &plate) << "looked at";
    EXPECT_EQ(rig.Marked(rig.armorScreen), (Names{"Leather"}));
    EXPECT_FALSE(rig.bootsScreen.upgradeButton->ActiveSelf());
    // The panel still shows the locked items, so these calls are aimed at them. They must neither
    // take coins nor raise the level from 1.
    rig.armorScreen.panel->CallUpgrade();
    rig.bootsScreen.panel->CallUpgrade();
    EXPECT_EQ(rig.wallet.Balance(), coins);
    EXPECT_EQ(plate.UpgradeTimes(), 1);
}

TEST_F(EquipmentShopTest, UpgradingTheWornArmorRaisesTheHerosHealthToTheNewValue) {
    rig.armorScreen.panel->CallUpgrade();
    EXPECT_EQ(leather.UpgradeTimes(), 2);
    EXPECT_EQ(rig.hero.health->Health(), 7);
    EXPECT_EQ(rig.EntryLevel(rig.armorScreen, "Leather"), "Lv. 2/4");
    // The hint gives the present value and the gain of the next level, so 7 with +3 promises 10.
    EXPECT_EQ(rig.armorScreen.hint->text, "7 <color=#00FF00>(+3)</color>");
}

TEST_F(EquipmentShopTest, BootsHintShowsPercentagesAndTheTopLevelShowsTheValueAlone) {
    // Two upgrades bring the boots from level 1 to 3 of 4. The third reaches the top, where 120%
    // and the announced 10% make 130%, and with no next level both the gain and the button
    // disappear.
    rig.bootsScreen.panel->CallUpgrade();
    rig.bootsScreen.panel->CallUpgrade();
    EXPECT_EQ(rig.bootsScreen.hint->text, "120% <color=#00FF00>(+10%)</color>");
    EXPECT_FLOAT_EQ(rig.hero.mover->BaseMoveSpeed(), 10);
    rig.bootsScreen.panel->CallUpgrade();
    EXPECT_FALSE(rig.bootsScreen.upgradeButton->ActiveSelf());
    EXPECT_EQ(rig.bootsScreen.hint->text, "130%");
}

TEST_F(EquipmentShopTest, ReopeningTheArmorShopKeepsTheShownArmorAndThePoseIsTheArmorPose) {
    // Plate is locked, so this changes what the shop shows but not what the hero wears. Reopening
    // must return to the shown item, index 2, not to the worn Leather at index 0.
    rig.TouchArmor("Plate");
    armorShop.Exit();
    rig.engine.AdvanceSeconds(0.5f);
    armorShop.Enter();
    EXPECT_EQ(armorShop.CurrentArmor(), rig.armors[2]);
    EXPECT_TRUE(rig.armorScreen.canvas->ActiveSelf());
    rig.engine.AdvanceSeconds(0.6f);
    Animator& animator = *rig.hero.animator;
    // During a blend the current state is still the old pose, so the state being entered is read
    // instead. The check then holds whether or not the blend has finished after 0.6 s.
    const AnimatorStateInfo& state =
        animator.IsInTransition(4) ? animator.GetNextAnimatorStateInfo(4) : animator.GetCurrentAnimatorStateInfo(4);
    EXPECT_TRUE(state.IsName("Armor Shop"));
    // Entered without leaving the armor shop first: the boots pose has to replace the armor pose
    // on the same layer.
    bootsShop.Enter();
    rig.engine.AdvanceSeconds(0.6f);
    const AnimatorStateInfo& boots =
        animator.IsInTransition(4) ? animator.GetNextAnimatorStateInfo(4) : animator.GetCurrentAnimatorStateInfo(4);
    EXPECT_TRUE(boots.IsName("Boots Shop"));
}

}  // namespace
}  // namespace bulwark
