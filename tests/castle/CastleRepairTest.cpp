/*
 * Checks what a castle repair costs, what it changes and what the two HUD buttons show. Build
 * makes a castle of houses with 100 health each, wires both buttons to it and steps one frame. A
 * test then sets damage and coins, repairs or upgrades, and reads back healths, balance, saved
 * keys and button state. Coins, upgrade count and saved healths all live in the one in-memory
 * preference store. Fund and DamageTo do not refresh the buttons, so a test that reads them
 * afterwards first calls ShowInfo, clicks or reactivates the HUD.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "castle/BuyAbillityView.h"
#include "castle/CastleHealthSaver.h"
#include "castle/RepairCastleButtonPresenter.h"
#include "castle/UpgradeRepairCastleButtonPresenter.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/UpgradableCastleScene.h"

namespace bulwark {
namespace {

// The price text takes one of these two colours, by whether the wallet covers the price.
const Color kAble = Color::White();
const Color kUnable{1, 0, 0, 1};

// An upgradable castle with both buttons on a HUD: the repair-only button and the combined one.
class CastleRepairTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SetPrefsStore(&prefs); }

    test::UpgradableCastleScene& Build(size_t houses) {
        engine.LoadEmptyScene("Level");
        // Constructed only now because it needs the engine's loaded scene. The fixture holds it,
        // so pointers into it, such as the one to the wallet, stay valid through the test.
        castle.emplace(engine, houses);
        Scene& scene = engine.ActiveScene();
        GameObject& hud = scene.CreateObject("Hud");
        repairButton = &scene.CreateObject("RepairButton", &hud);
        repairPrice = &repairButton->AddComponent<Text>();
        hud.AddComponent<RepairCastleButtonPresenter>([&](RepairCastleButtonPresenter& p) {
            p._castleRepairController = castle->repair;
            p._button = repairButton;
            p._priceField = repairPrice;
        });
        castleButton = &scene.CreateObject("CastleButton", &hud);
        // One text serves both the price view and the combined presenter, so the tests read the
        // digits and their colour from the same object.
        castlePrice = &castleButton->AddComponent<Text>();
        icon = &scene.CreateObject("Icon", castleButton).AddComponent<Image>();
        auto& view = castleButton->AddComponent<BuyAbillityView>([&](BuyAbillityView& v) {
            v._wallet = &castle->wallet;
            v._priceField = castlePrice;
            v._ableColor = kAble;
            v._unnableColor = kUnable;
        });
        combined = &hud.AddComponent<UpgradeRepairCastleButtonPresenter>([&](UpgradeRepairCastleButtonPresenter& p) {
            p._buildingUpgrader = castle->upgrader;
            p._castleRepairController = castle->repair;
            p._buyAbillityView = &view;
            p._button = castleButton;
            p._priceField = castlePrice;
            p._icon = icon;
            p._repairIcon = "ui/repair";
            p._upgradeIcon = "ui/upgrade";
        });
        engine.StepFrames(1);
        return *castle;
    }
    // Sets the balance instead of adding to it, by writing the wallet's own key: Fund(300) and
    // then Fund(2000) leaves 2000, not 2300.
    void Fund(int32_t coins) { prefs.SetInt(WalletSO::WALLET_KEY, coins); }
    // Takes house i down to `percent` of its health.
    void DamageTo(size_t i, int32_t percent) {
        // Counts from the maximum, so the result is right only for a house still at full health:
        // with a maximum of 100 and 30 percent the hit is 100 - 30 = 70. At 0 percent the hit is
        // the whole 100 and the house falls.
        DamageReciever& h = castle->Holder(i);
        castle->Hit(i, h.MaxHealth() - h.MaxHealth() * percent / 100);
    }

    Engine engine;
    MemoryPrefsStore prefs;
    std::optional<test::UpgradableCastleScene> castle;
    GameObject* repairButton = nullptr;
    Text* repairPrice = nullptr;
    GameObject* castleButton = nullptr;
    Text* castlePrice = nullptr;
    Image* icon = nullptr;
    UpgradeRepairCastleButtonPresenter* combined = nullptr;
};

TEST_F(CastleRepairTest, ThePriceFollowsTheAverageDamageAtThePricePerPercentOfTheLevel) {
    test::UpgradableCastleScene& c = Build(3);
    DamageTo(1, 50);
    DamageTo(2, 0);
    // The houses miss 0, 50 and 100 percent, and 150 over three houses is 50. The undamaged house
    // counts in the average, and a fallen one counts as fully damaged.
    EXPECT_FLOAT_EQ(c.repair->AvarageDamage(), 50);
    EXPECT_EQ(c.repair->Price(), 160);  // 50 x 3 + 10

    // At the next level the row of that level counts; at the top the last row.
    prefs.SetInt("CastleUpgrader_upgrade_times", 1);
    // The upgrade count is written straight to the store and the next Price() already follows it.
    // The damage is still 50, so 110 is 50 x 2 + 10, and 60 further down is 50 x 1 + 10.
    EXPECT_EQ(c.repair->Price(), 110);
    prefs.SetInt("CastleUpgrader_upgrade_times", 3);
    EXPECT_EQ(c.repair->Price(), 60);
}

TEST_F(CastleRepairTest, AFractionOfACoinIsCutOff) {
    test::UpgradableCastleScene& c = Build(4);
    DamageTo(0, 50);
    // One house of four misses half its health: 50 / 4 = 12.5. Rounding the price of 47.5 to the
    // nearest coin would give 48.
    EXPECT_FLOAT_EQ(c.repair->AvarageDamage(), 12.5f);
    EXPECT_EQ(c.repair->Price(), 47);  // 37.5 -> 37, + 10
}

TEST_F(CastleRepairTest, AnUndamagedCastleHidesTheRepairButtonAndOffersTheUpgrade) {
    test::UpgradableCastleScene& c = Build(2);
    EXPECT_FALSE(c.repair->IsDamaged());
    // The fixed part of the price stays when nothing is damaged, so a price above zero does not
    // mean there is something to repair; IsDamaged tells that.
    EXPECT_EQ(c.repair->Price(), 10);
    EXPECT_FALSE(repairButton->ActiveSelf());
    EXPECT_TRUE(castleButton->ActiveSelf());
    EXPECT_EQ(icon->sprite, "ui/upgrade");
    EXPECT_EQ(castlePrice->GetText(), "100");
    EXPECT_EQ(castlePrice->GetColor(), kUnable);  // an empty wallet

    // Bought through the button, it shows the next price, now out of reach too.
    Fund(300);
    // The 300 coins cover the first price of 100 and leave 200, short of the 250 for the next
    // upgrade.
    combined->OnClicked();
    EXPECT_EQ(c.upgrader->UpgradeTimes(), 1);
    EXPECT_EQ(castlePrice->GetText(), "250");
    EXPECT_EQ(castlePrice->GetColor(), kUnable);
    // Replaces the 200 coins left. The second upgrade takes 250, and the remaining 1750 cover the
    // third, which brings the castle to its top level.
    Fund(2000);
    combined->OnClicked();
    EXPECT_EQ(castlePrice->GetColor(), kAble);
    combined->OnClicked();
    EXPECT_FALSE(castleButton->ActiveSelf());  // the top level, nothing damaged
}

TEST_F(CastleRepairTest, ACoveredRepairRaisesEveryBuildingToItsMaximumAndSavesIt) {
    test::UpgradableCastleScene& c = Build(3);
    DamageTo(0, 30);
    c.Hit(2, 100);  // falls
    // A fallen house is switched off only once it has sunk, so time has to pass first.
    engine.AdvanceSeconds(1.0f);
    ASSERT_FALSE(c.houses[2]->ActiveSelf());
    // The buttons refresh only on activation, upgrade and repair: show the damage now.
    combined->ShowInfo();
    EXPECT_EQ(icon->sprite, "ui/repair");
    const int32_t price = c.repair->Price();
    EXPECT_EQ(castlePrice->GetText(), std::to_string(price));
    // Five more than the price, so a balance of 5 afterwards shows that exactly the price was
    // taken.
    Fund(price + 5);
    combined->ShowInfo();
    EXPECT_EQ(castlePrice->GetColor(), kAble);

    int repaired = 0;
    c.repair->Repaired.Add([&] { ++repaired; });
    combined->OnClicked();
    EXPECT_EQ(repaired, 1);
    EXPECT_EQ(c.wallet.Balance(), 5);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(c.houses[i]->ActiveSelf()) << i;
        EXPECT_EQ(c.Holder(i).Health(), 100) << i;
        // The default of -1 keeps a missing key from passing. House 1 was never damaged and is
        // saved all the same.
        EXPECT_EQ(prefs.GetInt(CastleHealthSaver::KeyOf(i), -1), 100) << i;
    }
    // Both buttons refreshed: nothing to repair, the upgrade offered.
    EXPECT_FALSE(repairButton->ActiveSelf());
    EXPECT_EQ(icon->sprite, "ui/upgrade");
    // Nothing counts as fallen: taking all three down now ends the castle once.
    int fell = 0;
    c.castle->AllBuildingsDestroyed.Add([&] { ++fell; });
    for (size_t i = 0; i < 3; ++i) c.Hit(i, 100);
    EXPECT_EQ(fell, 1);
}

TEST_F(CastleRepairTest, ARepairTheWalletCannotCoverChangesNothing) {
    test::UpgradableCastleScene& c = Build(2);
    DamageTo(0, 50);
    // One of two houses at half health makes an average of 25 and a price of 25 x 3 + 10 = 85,
    // more than these 20 coins.
    Fund(20);
    // Called on the controller and not through a button, so the refusal does not depend on the
    // HUD.
    c.repair->Repair();
    EXPECT_EQ(c.Holder(0).Health(), 50);
    EXPECT_EQ(c.wallet.Balance(), 20);
    // No key at all: neither damage without a fall nor a refused repair saves anything.
    EXPECT_EQ(prefs.Find(CastleHealthSaver::KeyOf(0)), nullptr);
}

TEST_F(CastleRepairTest, TheRepairOnlyButtonShowsItsPriceInPlainDigitsWhenActivated) {
    test::UpgradableCastleScene& c = Build(1);
    castle->Hit(0, 100);
    engine.AdvanceSeconds(1.0f);
    GameObject& hud = *engine.ActiveScene().Find("Hud");
    // Switching the HUD off and on makes the presenter refresh; the fall alone does not bring the
    // button up.
    hud.SetActive(false);
    hud.SetActive(true);
    EXPECT_TRUE(repairButton->ActiveSelf());
    EXPECT_EQ(repairPrice->GetText(), std::to_string(c.repair->Price()));
    // One house, fully damaged: 100 x 3 + 10.
    EXPECT_EQ(c.repair->Price(), 310);
}

}  // namespace
}  // namespace bulwark
