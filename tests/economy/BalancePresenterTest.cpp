#include <gtest/gtest.h>

#include <string>

#include "economy/BalancePresenter.h"
#include "economy/WalletSO.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

// A coin counter on the HUD over a wallet in an in-memory store.
class BalancePresenterTest : public ::testing::Test {
protected:
    void SetUp() override { ui.engine.SetPrefsStore(&prefs); }

    void StoreWallet(int32_t balance, int32_t last) {
        prefs.SetInt(WalletSO::WALLET_KEY, balance);
        prefs.SetInt(WalletSO::OLD_WALLET_KEY, last);
    }

    // Places the counter; its Start runs on the next frame.
    BalancePresenter& Place() {
        GameObject& obj = ui.AddRect("Coins", {0, 0, 300, 100});
        text = &obj.AddComponent<Text>();
        return obj.AddComponent<BalancePresenter>([&](BalancePresenter& p) {
            p._textPresenter = text;
            p._wallet = &wallet;
        });
    }

    const std::string& Shown() const { return text->GetText(); }
    int32_t LastPrinted() const { return std::get<int32_t>(*prefs.Find(BalancePresenter::LAST_PRINTED_AMOUNT_KEY)); }

    test::UiScene ui;
    MemoryPrefsStore prefs;
    WalletSO wallet;
    Text* text = nullptr;
};

TEST_F(BalancePresenterTest, ACounterThatLastSettledOnTheBalanceShowsItAtOnce) {
    StoreWallet(1500, 200);
    Place();
    ui.engine.StepFrames(1);
    EXPECT_EQ(Shown(), "1.50K");
    // A fresh install's first counter settles on the balance it finds.
    EXPECT_EQ(LastPrinted(), 1500);
}

TEST_F(BalancePresenterTest, ACounterThatLastSettledElsewhereRollsFromTheLastBalanceInHalfASecond) {
    StoreWallet(900, 100);
    prefs.SetInt(BalancePresenter::LAST_PRINTED_AMOUNT_KEY, 40);
    Place();
    ui.engine.StepFrames(2);  // Start, then the roll's first frame
    const int first = std::stoi(Shown());
    EXPECT_GE(first, 100);
    EXPECT_LT(first, 200);
    EXPECT_EQ(LastPrinted(), 900);  // at once, not when the roll ends

    ui.engine.AdvanceSeconds(0.25f);
    const int mid = std::stoi(Shown());
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 900);

    ui.engine.AdvanceSeconds(0.3f);
    EXPECT_EQ(Shown(), "900");
}

TEST_F(BalancePresenterTest, IncomeWhileShownRollsToTheNewBalance) {
    StoreWallet(50, 0);
    Place();
    ui.engine.StepFrames(1);
    ASSERT_EQ(Shown(), "50");

    wallet.Replenish(1950);
    EXPECT_EQ(LastPrinted(), 2000);
    ui.engine.AdvanceSeconds(0.6f);
    EXPECT_EQ(Shown(), "2.00K");
}

TEST_F(BalancePresenterTest, ARollOutlivingItsPresenterWritesNoMore) {
    StoreWallet(50, 0);
    BalancePresenter& presenter = Place();
    ui.engine.StepFrames(1);
    wallet.Replenish(950);
    ui.engine.StepFrames(3);
    Destroy(presenter);
    ui.engine.StepFrames(1);
    const std::string frozen = Shown();
    ui.engine.AdvanceSeconds(0.6f);
    EXPECT_EQ(Shown(), frozen);
    wallet.Replenish(5);  // the dead listener is skipped
    EXPECT_EQ(Shown(), frozen);
}

}  // namespace
}  // namespace bulwark
