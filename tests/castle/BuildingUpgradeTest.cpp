/*
 * Checks that one upgrader's level decides the price, health and shown model of the buildings tied
 * to it, and that the level outlives the scene through the prefs store. The first fixture builds a
 * castle in code, buys levels with coins put in the store and compares the houses with the
 * expected tables. The second writes small JSON levels to a temporary folder and reads the errors
 * reported for tables that are too short.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "castle/BuildingUpgradesInfo.h"
#include "economy/ICostable.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneManager.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "support/TempDir.h"
#include "support/UpgradableCastleScene.h"

namespace bulwark {
namespace {

class BuildingUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SetPrefsStore(&prefs); }

    // The returned reference points into scene, so it is dead after the next Build or
    // scene.reset().
    test::UpgradableCastleScene& Build(size_t houses = 2) {
        engine.LoadEmptyScene("Level");
        scene.emplace(engine, houses);
        engine.StepFrames(1);
        return *scene;
    }
    // Writes the balance straight into the store. Tests call it after Build, so the wallet has to
    // pick up the value from there later.
    void Fund(int32_t coins) { prefs.SetInt(WalletSO::WALLET_KEY, coins); }

    Engine engine;
    MemoryPrefsStore prefs;
    std::optional<test::UpgradableCastleScene> scene;
};

TEST_F(BuildingUpgradeTest, LevelsRiseFromZeroAlongThePricesToTheTop) {
    test::UpgradableCastleScene& c = Build();
    Fund(1000);
    int upgraded = 0;
    c.upgrader->Upgraded.Add([&] { ++upgraded; });
    struct Row {
        int32_t level, price, health;
        const char* model;
    };
    const std::vector<Row> rows = {
        {0, 100, 100, "Model0"},
        {1, 250, 150, "Model1"},
        {2, 500, 200, "Model2"},
        {3, ICostable::NothingToBuy, 300, "Model3"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(c.upgrader->UpgradeTimes(), r.level);
        EXPECT_EQ(c.upgrader->Price(), r.price) << r.level;
        EXPECT_EQ(c.upgrader->IsCompletelyUpgraded(), r.level == 3);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(c.Holder(i).Health(), r.health) << r.level;
            EXPECT_EQ(c.Holder(i).MaxHealth(), r.health) << r.level;
            EXPECT_EQ(c.ShownModel(i), r.model) << r.level;
        }
        // Each row is checked before this purchase. The one after the last row finds level 3 and
        // 150 coins left, and must neither raise Upgraded nor take coins.
        c.upgrader->Upgrade();
    }
    EXPECT_EQ(upgraded, 3);
    EXPECT_EQ(c.wallet.Balance(), 1000 - 100 - 250 - 500);
    EXPECT_EQ(prefs.GetInt("CastleUpgrader_upgrade_times", -1), 3);
}

TEST_F(BuildingUpgradeTest, ADamagedBuildingUpgradedStandsAtFullHealthOfTheNewLevel) {
    test::UpgradableCastleScene& c = Build();
    c.Hit(0, 60);
    ASSERT_EQ(c.Holder(0).Health(), 40);
    Fund(100);
    c.upgrader->Upgrade();
    // The full health of level 1, not the 40 left plus the gain of 50.
    EXPECT_EQ(c.Holder(0).Health(), 150);
    EXPECT_EQ(c.Holder(0).MaxHealth(), 150);
}

TEST_F(BuildingUpgradeTest, TheHealthTableClampsLevelsToItsEnds) {
    BuildingUpgradesInfo info;
    info._upgradesHealth = {100, 150, 200};
    struct Case {
        int32_t level, health;
    };
    // The table has indexes 0 to 2, so -1 reads the first entry and 3 or 7 the last.
    for (Case k : {Case{-1, 100}, Case{0, 100}, Case{2, 200}, Case{3, 200}, Case{7, 200}})
        EXPECT_EQ(info.GetCurrentHealth(k.level), k.health) << k.level;
}

TEST_F(BuildingUpgradeTest, AResetAfterTheTopLevelTakesTheHealthBackButKeepsTheTopModel) {
    prefs.SetInt("CastleUpgrader_upgrade_times", 2);
    test::UpgradableCastleScene& c = Build();
    Fund(500);
    c.upgrader->Upgrade();
    ASSERT_TRUE(c.upgrader->IsCompletelyUpgraded());
    c.upgrader->ResetProgress();
    EXPECT_EQ(c.upgrader->UpgradeTimes(), 0);
    EXPECT_EQ(c.Holder(1).Health(), 100);
    EXPECT_EQ(c.Holder(1).MaxHealth(), 100);
    // Level, health and price are back at their start, yet the model shown is still that of level
    // 3.
    EXPECT_EQ(c.ShownModel(1), "Model3");
    EXPECT_EQ(c.upgrader->Price(), 100);
}

TEST_F(BuildingUpgradeTest, AtTheTopAPurchaseChangesNothingAndRaisesNothing) {
    prefs.SetInt("CastleUpgrader_upgrade_times", 3);
    test::UpgradableCastleScene& c = Build();
    int upgraded = 0;
    c.upgrader->Upgraded.Add([&] { ++upgraded; });
    // Called directly, without going through Upgrade, so the method itself has to stop at the top
    // level.
    c.upgrader->OnPurchased();
    EXPECT_EQ(upgraded, 0);
    EXPECT_EQ(c.upgrader->UpgradeTimes(), 3);
}

TEST_F(BuildingUpgradeTest, TheNextLevelsUpgraderOfTheSameNameStartsAtTheLevelBought) {
    test::UpgradableCastleScene& first = Build();
    // 350 pays for 100 and 250, which leads to level 2. The third house of the next castle did not
    // exist in the first, so its health and model have to come from the saved level.
    Fund(350);
    first.upgrader->Upgrade();
    first.upgrader->Upgrade();
    scene.reset();
    test::UpgradableCastleScene& next = Build(3);
    EXPECT_EQ(next.upgrader->UpgradeTimes(), 2);
    EXPECT_EQ(next.Holder(2).MaxHealth(), 200);
    EXPECT_EQ(next.ShownModel(2), "Model2");
}

TEST_F(BuildingUpgradeTest, ARepairedBuildingComesBackAtTheHealthOfItsLevel) {
    prefs.SetInt("CastleUpgrader_upgrade_times", 1);
    test::UpgradableCastleScene& c = Build();
    c.Hit(0, 150);
    engine.AdvanceSeconds(1.0f);
    ASSERT_FALSE(c.houses[0]->ActiveSelf());
    c.BuildingAt(0).Repair();
    EXPECT_EQ(c.Holder(0).Health(), 150);
    EXPECT_EQ(c.Holder(0).MaxHealth(), 150);
}

// Level files whose upgrade tables do not cover every level.
class BuildingUpgradeContentTest : public ::testing::Test {
protected:
    BuildingUpgradeContentTest() { engine.System<ContentLibrary>().SetDirectory(dir.Path()); }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / relative).parent_path());
        // A stream does not create folders, hence the line above. The temporary closes at the end
        // of the statement, so the text is written out before the scene is checked.
        std::ofstream(dir.Path() / relative) << text;
    }
    // Here upgrader is a run of JSON fields and healths a JSON array, both pasted in as they are.
    // The result is empty when the scene has no errors.
    std::string Errors(const std::string& upgrader, const std::string& healths) {
        // Assets load once a run: each call writes its own.
        const std::string asset = "Healths" + std::to_string(++calls);
        Write("build.json", R"({"scenes": ["Level"]})");
        Write("assets/" + asset + ".json", R"({"type": "BuildingUpgradesInfo", "_upgradesHealth": )" + healths + "}");
        Write("scenes/Level.json", R"({"objects": [
            {"name": "Upgrader", "components": [{"type": "BuildingUpgrader", )" + upgrader + R"(}]},
            {"name": "House", "components": [{"type": "DamageReciever"},
                {"type": "BuildingUpgradable", "_buildingUpgrader": "@Upgrader", "_upgradesInfo": "asset:)" + asset + R"("}]}]})");
        return FormatErrors(SceneManager::CheckScene(engine, 0));
    }

    TempDir dir;
    Engine engine;
    int calls = 0;
};

TEST_F(BuildingUpgradeContentTest, TablesThatDoNotCoverEveryLevelAreErrorsAtTheirPlace) {
    // Two upgrades need two prices but three healths, since level 0 has one too. Each case below
    // shortens one table and keeps the other at full length, so the error can be traced to that
    // table.
    EXPECT_EQ(Errors(R"("_upgradesAmount": 2, "_upgradePrices": [10, 20])", "[1, 2, 3]"), "");
    const std::string shortPrices = Errors(R"("_upgradesAmount": 3, "_upgradePrices": [10, 20])", "[1, 2, 3, 4]");
    EXPECT_NE(shortPrices.find("scenes/Level.json: object 'Upgrader': field 'BuildingUpgrader._upgradePrices': expected 3 prices"),
              std::string::npos)
        << shortPrices;
    const std::string shortHealths = Errors(R"("_upgradesAmount": 2, "_upgradePrices": [10, 20])", "[1, 2]");
    EXPECT_NE(shortHealths.find("scenes/Level.json: object 'House': field 'BuildingUpgradable._upgradesInfo'"), std::string::npos)
        << shortHealths;
    EXPECT_NE(shortHealths.find("need 3"), std::string::npos) << shortHealths;
}

}  // namespace
}  // namespace bulwark
