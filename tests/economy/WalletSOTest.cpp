/*
 * Runs a wallet against an in-memory preference store and checks the stored numbers together with
 * the order of the notifications. The fixture hands the store to the engine before a test touches
 * the wallet, and the wallet's event and the goods' callbacks write into one shared list, so a
 * single comparison proves the order across both. A test seeds the two keys through Store or
 * starts from an empty store, acts, then reads back through the wallet or straight from the store.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "economy/ICostable.h"
#include "economy/WalletSO.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark {
namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// A thing for sale that writes down what the wallet tells it, and what a BalanceChanged
// listener saw of it, in order.
struct Goods : ICostable {
    int32_t price = 100;
    // Borrowed from the fixture and used without a null check, so it must be set before a
    // purchase.
    std::vector<std::string>* calls = nullptr;
    int32_t Price() const override { return price; }
    void OnPurchased() override {
        calls->push_back("purchased");
        price += 50;  // the next level costs more
    }
    void OnPurchaseFailed() override { calls->push_back("failed"); }
};

class WalletSOTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetPrefsStore(&prefs);
        goods.calls = &calls;
        // Recording the price at that moment dates the event: 100 means it came before OnPurchased
        // raised the price to 150.
        wallet.BalanceChanged.Add([this] { calls.push_back("changed at price " + std::to_string(goods.price)); });
    }
    void Store(int32_t balance) {
        prefs.SetInt(WalletSO::WALLET_KEY, balance);
        prefs.SetInt(WalletSO::OLD_WALLET_KEY, 0);
    }
    int32_t Stored(std::string_view key) const {
        const PrefsValue* v = prefs.Find(key);
        // -12345 marks a missing key, so it can't be mistaken for a stored zero.
        return v ? std::get<int32_t>(*v) : -12345;
    }

    Engine engine;
    MemoryPrefsStore prefs;
    WalletSO wallet;
    Goods goods;
    std::vector<std::string> calls;
};

TEST_F(WalletSOTest, FirstReadsOnAFreshInstallWriteZero) {
    EXPECT_EQ(wallet.Balance(), 0);
    EXPECT_EQ(Stored("wallet"), 0);
    // Reading the balance creates its own key and leaves the other one absent until LastBalance is
    // read.
    EXPECT_EQ(prefs.Find("old_wallet"), nullptr);
    EXPECT_EQ(wallet.LastBalance(), 0);
    EXPECT_EQ(Stored("old_wallet"), 0);
}

TEST_F(WalletSOTest, ReplenishAddsAndKeepsThePreviousBalance) {
    Store(30);
    wallet.Replenish(12);
    EXPECT_EQ(wallet.Balance(), 42);
    EXPECT_EQ(wallet.LastBalance(), 30);
    EXPECT_EQ(calls, std::vector<std::string>{"changed at price 100"});
}

TEST_F(WalletSOTest, ReplenishOfNothingOrLessChangesNothing) {
    for (int32_t value : {0, -5, std::numeric_limits<int32_t>::min()}) {
        wallet.Replenish(value);
        // A first read of the balance would have written a zero, so an empty store shows that the
        // refusal comes earlier.
        EXPECT_EQ(prefs.Count(), 0u) << value;
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(WalletSOTest, PurchaseTakesThePriceRaisesBalanceChangedThenTellsTheThingBought) {
    Store(100);
    wallet.Purchase(goods);
    EXPECT_EQ(wallet.Balance(), 0);
    EXPECT_EQ(wallet.LastBalance(), 100);
    // The listener still sees the old price; the thing has its new level once Purchase returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"changed at price 100", "purchased"}));
    EXPECT_EQ(goods.price, 150);
}

TEST_F(WalletSOTest, PurchaseTheBalanceCannotCoverOnlyReportsFailure) {
    // One coin short of the price of 100; the test above shows that exactly 100 is enough.
    Store(99);
    wallet.Purchase(goods);
    EXPECT_EQ(calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(Stored("wallet"), 99);
    EXPECT_EQ(Stored("old_wallet"), 0);
    EXPECT_EQ(prefs.Count(), 2u);
}

TEST_F(WalletSOTest, TopLevelAndNegativePricesAreNeverCovered) {
    Store(kMaxInt);
    for (int32_t price : {ICostable::NothingToBuy, -1, std::numeric_limits<int32_t>::min()}) {
        goods.price = price;
        EXPECT_FALSE(wallet.IsAbleToBuy(goods)) << price;
        wallet.Purchase(goods);
        EXPECT_EQ(wallet.Balance(), kMaxInt) << price;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"failed", "failed", "failed"}));
}

TEST_F(WalletSOTest, ReplenishPastTheLargestBalanceFillsTheWalletAndLosesNothingAlreadyThere) {
    Store(kMaxInt - 10);
    // A plain sum would overflow int32_t. The wallet has room for 10 of the 100 coins and takes
    // those.
    wallet.Replenish(100);
    EXPECT_EQ(wallet.Balance(), kMaxInt);
    EXPECT_EQ(wallet.LastBalance(), kMaxInt - 10);
    EXPECT_EQ(calls.size(), 1u);

    // A full wallet takes nothing more, and nothing changes or is raised.
    calls.clear();
    wallet.Replenish(kMaxInt);
    EXPECT_EQ(wallet.Balance(), kMaxInt);
    EXPECT_EQ(wallet.LastBalance(), kMaxInt - 10);
    EXPECT_TRUE(calls.empty());

    // And the coins still spend.
    goods.price = 7;
    wallet.Purchase(goods);
    EXPECT_EQ(wallet.Balance(), kMaxInt - 7);
}

TEST_F(WalletSOTest, ShortcutsAddAHundredAndAThousand) {
    wallet.Replanish100();
    wallet.Replanish1000();
    EXPECT_EQ(wallet.Balance(), 1100);
    // The second call starts from 100, so that is the previous balance.
    EXPECT_EQ(wallet.LastBalance(), 100);
}

}  // namespace
}  // namespace bulwark
