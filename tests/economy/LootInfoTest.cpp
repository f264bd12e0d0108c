/*
 * Checks an item's saved progress and the content rules for its tables. Level and picked parts
 * live in the prefs store under keys that start with the item's name, while prices and values come
 * from tables indexed by level. The first fixture builds items in code over an in-memory store and
 * drives them through purchases, picks and random draws. The second writes item files to a
 * temporary folder and checks the text of the errors that loading them reports.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "economy/LootCollectionSO.h"
#include "economy/LootInfo.h"
#include "economy/Rarity.h"
#include "economy/WalletSO.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

class LootInfoTest : public ::testing::Test {
protected:
    // The items are given no store of their own: they reach this one through the engine, so it has
    // to be set before an item is read.
    void SetUp() override { engine.SetPrefsStore(&prefs); }

    // An item of four levels priced [10, 20, 30, 40] with values [5, 7, 10, 14].
    static void MakeSword(LootInfo& item, const char* name = "Sword") {
        item._name = name;
        item._upgradesAmount = 4;
        // The entry for a level is the cost of reaching it. Level 1 therefore asks 20, and the
        // first entry, 10, is never charged.
        item._upgradePrices = {10, 20, 30, 40};
        item._upgradeValues = {5, 7, 10, 14};
    }

    Engine engine;
    MemoryPrefsStore prefs;
};

TEST_F(LootInfoTest, LevelsRunFromOneToTheTopWithTheirPricesAndValues) {
    LootInfo sword;
    MakeSword(sword);
    sword._fakeUpgradeValues = {50, 70, 100, 140};
    // 1000 covers all upgrades with plenty left, so the last purchase is refused because nothing
    // is left to buy, not for lack of money.
    prefs.SetInt(WalletSO::WALLET_KEY, 1000);
    WalletSO wallet;
    int upgraded = 0;
    sword.Upgraded.Add([&] { ++upgraded; });

    struct Row {
        int32_t level, price;
        float value, increase, fakeValue, fakeIncrease;
        bool complete;
    };
    // At level 2 the price is the third entry, 30, the value is the second, 7, and the increase is
    // 10 - 7 = 3. The top level has no next entry, so its increase is 0.
    const std::vector<Row> rows = {
        {1, 20, 5, 2, 50, 20, false},
        {2, 30, 7, 3, 70, 30, false},
        {3, 40, 10, 4, 100, 40, false},
        {4, ICostable::NothingToBuy, 14, 0, 140, 0, true},
    };
    // Each pass checks a level and then buys the next one, so the rows must stay in level order.
    for (const Row& r : rows) {
        EXPECT_EQ(sword.UpgradeTimes(), r.level);
        EXPECT_EQ(sword.Price(), r.price) << r.level;
        EXPECT_FLOAT_EQ(sword.UpgradeValue(), r.value) << r.level;
        EXPECT_FLOAT_EQ(sword.IncreaseUpgradeValue(), r.increase) << r.level;
        EXPECT_FLOAT_EQ(sword.FakeUpgradeValue(), r.fakeValue) << r.level;
        EXPECT_FLOAT_EQ(sword.FakeIncreaseUpgradeValue(), r.fakeIncrease) << r.level;
        EXPECT_EQ(sword.IsCompletelyUpgraded(), r.complete) << r.level;
        wallet.Purchase(sword);
    }
    // Three upgrades bought (20 + 30 + 40), the fourth refused at the top-level price.
    EXPECT_EQ(wallet.Balance(), 910);
    EXPECT_EQ(upgraded, 3);
    // The stored number is the level, not the count of purchases: it starts at 1 and three
    // upgrades bring it to 4.
    EXPECT_EQ(prefs.GetInt("Sword_upgrade_times", 0), 4);
}

TEST_F(LootInfoTest, AFreshItemReadsLevelOneAndNoPartsWithoutWritingThem) {
    LootInfo sword;
    MakeSword(sword);
    EXPECT_EQ(sword.UpgradeTimes(), 1);
    EXPECT_EQ(sword.PickedParts(), 0);
    // Reading falls back to defaults without saving them, so the store stays empty.
    EXPECT_EQ(prefs.Count(), 0u);
}

TEST_F(LootInfoTest, AnItemOfOneLevelStartsCompletelyUpgraded) {
    // The level count and the prices keep their defaults, which must describe an item of one
    // level.
    LootInfo ring;
    ring._name = "Ring";
    ring._upgradeValues = {3};
    EXPECT_TRUE(ring.IsCompletelyUpgraded());
    EXPECT_EQ(ring.Price(), ICostable::NothingToBuy);
    EXPECT_FLOAT_EQ(ring.UpgradeValue(), 3);
}

TEST_F(LootInfoTest, UnlockedExactlyWhenThePartsEqualThoseNeeded) {
    LootInfo sword;
    MakeSword(sword);
    sword._partsPickToUnlock = 3;
    std::vector<bool> unlocked;
    // The fourth pick goes past the three needed and the item reads as locked again, because the
    // counts are compared for equality. Code that hands out parts has to stop at the full count.
    for (int i = 0; i < 4; ++i) {
        sword.Pick();
        unlocked.push_back(sword.IsUnlocked());
    }
    EXPECT_EQ(unlocked, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(prefs.GetInt("Sword_picked_parts", 0), 4);

    LootInfo starter;
    MakeSword(starter, "Starter");
    // No part count was set, so zero picked equals zero needed.
    EXPECT_TRUE(starter.IsUnlocked());  // nothing to collect
}

TEST_F(LootInfoTest, AStoredLevelOutsideTheTablesReadsTheNearestLevel) {
    LootInfo sword;
    MakeSword(sword);
    prefs.SetInt("Sword_upgrade_times", 9);  // say, an item cut to fewer levels by an update
    EXPECT_TRUE(sword.IsCompletelyUpgraded());
    EXPECT_EQ(sword.Price(), ICostable::NothingToBuy);
    EXPECT_FLOAT_EQ(sword.UpgradeValue(), 14);
    // A level below the range reads as level 1, hence the price 20 and the value 5.
    prefs.SetInt("Sword_upgrade_times", -3);
    EXPECT_EQ(sword.Price(), 20);
    EXPECT_FLOAT_EQ(sword.UpgradeValue(), 5);
    sword.OnPurchased();
    // The purchase counts on from the corrected level 1, not from the stored -3, which would have
    // given -2.
    EXPECT_EQ(sword.UpgradeTimes(), 2);
}

TEST_F(LootInfoTest, RandomLootIsDrawnAmongTheLockedItemsOfTheRarity) {
    Rarity common, rare;
    LootInfo a, b, c;
    MakeSword(a, "A");
    MakeSword(b, "B");
    MakeSword(c, "C");
    // Without a part to collect, the items would count as unlocked and never be drawn.
    for (LootInfo* item : {&a, &b, &c}) item->_partsPickToUnlock = 1;
    a._rarity = &common;
    b._rarity = &common;
    c._rarity = &rare;
    LootCollectionSO loots;
    loots._loots = {&a, &b, &c};

    a.Pick();  // unlocked
    // With A unlocked, B is the only locked common item and C the only rare one. The draw is
    // repeated because a single one could hit the right item by luck.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(loots.GetRandomLoot(&common), &b);
        EXPECT_EQ(loots.GetRandomLoot(&rare), &c);
        LootInfo* any = loots.GetRandomLoot();
        EXPECT_TRUE(any == &b || any == &c);
    }
    b.Pick();
    c.Pick();
    // With nothing left to draw the result is null, which callers have to expect.
    EXPECT_EQ(loots.GetRandomLoot(&common), nullptr);
    EXPECT_EQ(loots.GetRandomLoot(), nullptr);
}

// Item files in a content folder of their own.
class LootInfoContentTest : public ::testing::Test {
protected:
    LootInfoContentTest() { library().SetDirectory(dir.Path()); }

    ContentLibrary& library() { return engine.System<ContentLibrary>(); }
    // The folders are made first because an ofstream does not create them. The temporary stream
    // closes at the end of its statement, so the file is complete before it is loaded.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / relative).parent_path());
        std::ofstream(dir.Path() / relative) << text;
    }
    // Takes the asset name without folder or extension, expects the load to fail and returns the
    // collected errors as one text.
    std::string ErrorsOf(const std::string& asset) {
        LoadErrors errors;
        EXPECT_EQ(library().Assets().Load(asset, errors), nullptr) << asset;
        return FormatErrors(errors);
    }

    TempDir dir;
    Engine engine;
};

TEST_F(LootInfoContentTest, TablesThatDoNotCoverEveryLevelAreErrorsNamingTheirField) {
    // A valid rarity, so that the reference in the item files resolves and the table under test is
    // what fails.
    Write("assets/Common.json", R"({"type": "Rarity", "_name": "Common", "_dropChance": 1})");
    // The object is left open here, and each file below adds its own tables for the three levels
    // and closes it.
    const std::string head = R"({"type": "LootInfo", "_name": "Axe", "_rarity": "asset:Common", "_upgradesAmount": 3, )";
    Write("assets/ShortPrices.json", head + R"("_upgradePrices": [0, 10], "_upgradeValues": [1, 2, 3]})");
    Write("assets/ShortValues.json", head + R"("_upgradePrices": [0, 10, 20], "_upgradeValues": [1]})");
    Write("assets/ShortShown.json",
          head + R"("_upgradePrices": [0, 10, 20], "_upgradeValues": [1, 2, 3], "_fakeUpgradeValues": [1, 2]})");
    // The empty tables agree with a count of 0, so the count itself has to be refused.
    Write("assets/NoLevels.json", R"({"type": "LootInfo", "_name": "Axe", "_rarity": "asset:Common",
        "_upgradesAmount": 0, "_upgradePrices": [], "_upgradeValues": []})");

    struct Case {
        const char* asset;
        const char* field;
        const char* message;
    };
    for (Case c : {Case{"ShortPrices", "LootInfo._upgradePrices", "expected 3 entries"},
                   Case{"ShortValues", "LootInfo._upgradeValues", "expected 3 entries"},
                   Case{"ShortShown", "LootInfo._fakeUpgradeValues", "expected none or 3 entries"},
                   Case{"NoLevels", "LootInfo._upgradesAmount", "expected at least 1 level"}}) {
        const std::string errors = ErrorsOf(c.asset);
        // For the first case the text sought is "assets/ShortPrices.json: field
        // 'LootInfo._upgradePrices': expected 3 entries".
        EXPECT_NE(errors.find("assets/" + std::string(c.asset) + ".json: field '" + c.field + "': " + c.message),
                  std::string::npos)
            << errors;
    }
}

TEST_F(LootInfoContentTest, AnItemWithoutNameOrRarityIsAnError) {
    Write("assets/Nameless.json", R"({"type": "LootInfo", "_upgradeValues": [1]})");
    // Both fields are looked for in the errors of one load, so loading must not stop at the first
    // problem.
    const std::string errors = ErrorsOf("Nameless");
    EXPECT_NE(errors.find("field 'LootInfo._name'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("field 'LootInfo._rarity'"), std::string::npos) << errors;
}

}  // namespace
}  // namespace bulwark
