/*
 * Loads the game's own levels by build index and checks that their castle, towers and guardians
 * work when played for a few seconds. The fixture loads one level, steps a frame and looks up the
 * castle, its upgrader and the HUD button by path; a derived fixture changes only the index. Tests
 * then act through taps, pooled enemies or direct calls and read back health, coins and what the
 * button shows. The preference store is in memory and new for each test, so upgrades and coins do
 * not carry over. Renaming an object on one of these paths breaks the tests that look it up.
 */
#include <gtest/gtest.h>

#include <string>

#include "castle/BuildingAttacker.h"
#include "castle/BuildingUpgradable.h"
#include "castle/Guardian.h"
#include "castle/BuildingUpgrader.h"
#include "castle/Castle.h"
#include "castle/CastleRepairController.h"
#include "castle/UpgradeRepairCastleButtonPresenter.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "economy/WalletSO.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SyntheticInput.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenSystem.h"
#include "platform/ui/Text.h"
#include "weapons/AmmoPool.h"

namespace bulwark {
namespace {

// A level from the game's content (Level 1 unless said): its castle grows and is repaired
// through the HUD button.
class CastleLevelContentTest : public ::testing::Test {
protected:
    // SetUp runs after the whole fixture is constructed, so its call reaches the override of a
    // derived fixture.
    virtual int BuildIndex() const { return 1; }
    void SetUp() override {
        engine.SetPrefsStore(&prefs);
        engine.System<ScreenSystem>().SetResolution(1080, 1920);
        LoadErrors errors;
        // A level that fails to load ends SetUp here, and GoogleTest then skips the test body, so
        // no test goes on with the null pointers.
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, BuildIndex(), errors)) << FormatErrors(errors);
        engine.StepFrames(1);
        Scene& scene = engine.ActiveScene();
        castle = scene.Find("Castle")->GetComponent<Castle>();
        upgrader = scene.Find("Castle/CastleUpgrader")->GetComponent<BuildingUpgrader>();
        button = scene.Find("CastleButton/Safe/Button");
        ASSERT_NE(button, nullptr);
    }
    void Press() {
        // The rectangle is read at each press and the tap lands at its centre. The two frames let
        // the input be taken in and the button act on it before the test reads the result.
        const Rect r = button->GetComponent<Image>()->ScreenRect();
        engine.System<InputSystem>().Feed().Tap(r.Center());
        engine.StepFrames(2);
    }
    // Looks the text up afresh at each call, so it gives what the button shows at that moment.
    std::string Price() { return engine.ActiveScene().Find("CastleButton/Safe/Button/Price")->GetComponent<Text>()->GetText(); }
    std::string Icon() { return engine.ActiveScene().Find("CastleButton/Safe/Button/Icon")->GetComponent<Image>()->sprite; }

    Engine engine;
    MemoryPrefsStore prefs;
    Castle* castle = nullptr;
    BuildingUpgrader* upgrader = nullptr;
    GameObject* button = nullptr;
};

TEST_F(CastleLevelContentTest, EveryBuildingFollowsAnUpgraderOfAtLeastFourLevels) {
    ASSERT_NE(upgrader, nullptr);
    EXPECT_GE(upgrader->UpgradesAmount(), 4);
    // Buildings that cannot be upgraded are skipped, so they are counted: without the check after
    // the loop, a castle made only of those would pass.
    int upgradable = 0;
    for (Building* b : castle->Buildings()) {
        auto* u = dynamic_cast<BuildingUpgradable*>(b);
        if (!u) continue;
        ++upgradable;
        EXPECT_EQ(u->_buildingUpgrader, upgrader) << b->GetGameObject().Path();
    }
    EXPECT_GE(upgradable, 4);
}

TEST_F(CastleLevelContentTest, TheHudButtonUpgradesAnUndamagedCastleAndRepairsADamagedOne) {
    ASSERT_TRUE(button->ActiveSelf());
    EXPECT_EQ(Icon(), "ui/castle_upgrade");
    EXPECT_EQ(Price(), std::to_string(upgrader->Price()));
    WalletSO* wallet = castle->_repairController->_wallet;
    ASSERT_NE(wallet, nullptr);
    // Has to cover the upgrade and the repair together.
    wallet->Replenish(5000);
    Press();
    EXPECT_EQ(upgrader->UpgradeTimes(), 1);
    DamageReciever& house = *castle->Buildings().back()->DamageReciever();
    EXPECT_EQ(house.Health(), house.MaxHealth());
    EXPECT_GT(house.MaxHealth(), 300);

    // The check above puts the maximum over 300, so a hit of 100 damages the house without felling
    // it.
    house.TakeDamage(DamageInfo(nullptr, 100, 0));
    // Damage alone does not refresh the button, so it is told to show its state again.
    engine.ActiveScene().Find("CastleButton")->GetComponent<UpgradeRepairCastleButtonPresenter>()->ShowInfo();
    EXPECT_EQ(Icon(), "ui/castle_repair");
    // Balance and price are read before the press because the repair changes both: it takes the
    // coins and brings the price back down to that of an undamaged castle.
    const int32_t before = wallet->Balance();
    const int32_t price = castle->_repairController->Price();
    Press();
    EXPECT_EQ(house.Health(), house.MaxHealth());
    EXPECT_EQ(wallet->Balance(), before - price);
    EXPECT_EQ(Icon(), "ui/castle_upgrade");
}

// Level 2, the first level with towers.
class TowerLevelContentTest : public CastleLevelContentTest {
protected:
    int BuildIndex() const override { return 2; }
};

TEST_F(TowerLevelContentTest, TwoTowersShootTheEnemiesThatComeInRange) {
    std::vector<BuildingAttacker*> towers;
    for (Building* b : castle->Buildings())
        if (auto* t = dynamic_cast<BuildingAttacker*>(b)) towers.push_back(t);
    ASSERT_GE(towers.size(), 2u);
    BuildingAttacker& tower = *towers.front();
    EXPECT_EQ(tower._buildingUpgrader, upgrader);

    auto* pool = engine.ActiveScene().Find("Pools/Orcs")->GetComponent<EnemyPool>();
    ASSERT_NE(pool, nullptr);
    EnemyController& orc = *pool->Get();
    // A round figure to measure against: one hit is enough to bring it under 1000.
    orc.ChangeHealth(1000);
    // Eight units from the first tower along negative z; the test counts on this being within the
    // tower's range.
    const Vector3 at = tower.GetTransform().Position() + Vector3(0, 0, -8);
    orc.SetPosition(at);
    orc.BecameVisible();
    // Leaves time to find the target, shoot and let a projectile cover the distance, as the check
    // is on the damage and not on the shot.
    engine.AdvanceSeconds(3.0f);
    EXPECT_LT(orc.DamageReciever()->Health(), 1000) << "the tower's projectiles reach the orc";
}

}  // namespace
}  // namespace bulwark

namespace bulwark {
namespace {

// Level 2's guardians of the three kinds fight an orc that comes near.
TEST_F(TowerLevelContentTest, GuardiansOfTheThreeKindsFightAnOrcThatComesNear) {
    Scene& scene = engine.ActiveScene();
    GameObject* melee = scene.Find("Guardians/MeleeGuardian");
    GameObject* bow = scene.Find("Guardians/BowGuardian");
    ASSERT_NE(melee, nullptr);
    ASSERT_NE(bow, nullptr);
    ASSERT_NE(scene.Find("Guardians/CrossbowGuardian"), nullptr);
    // Kept from before the fight, since the guardian leaves this spot and the distance check below
    // needs to know where it started.
    const Vector3 post = melee->GetTransform().Position();
    auto* pool = scene.Find("Pools/Orcs")->GetComponent<EnemyPool>();
    EnemyController& orc = *pool->Get();
    // Enough health to last through the seconds of fighting, while a single hit still shows as a
    // value under 100000.
    orc.ChangeHealth(100000);
    orc.SetPosition(post + Vector3(0, 0, -6));
    orc.BecameVisible();
    engine.AdvanceSeconds(4.0f);
    EXPECT_TRUE(melee->GetComponent<Guardian>()->IsDefending());
    // Both distances are taken to where the orc is now, so the orc's own steps cannot pass for the
    // guardian's. With the orc still 6 units from the post and the guardian 2 units along the way,
    // 4 is less than 6.
    EXPECT_LT(Vector3::Distance(melee->GetTransform().Position(), orc.GetTransform().Position()),
              Vector3::Distance(post, orc.GetTransform().Position()))
        << "the melee guardian walked towards the orc";
    EXPECT_GT(bow->GetComponentsInChildren<AmmoPool>().front()->Created(), 0) << "the bow guardian shot";
    // Damage from one guardian is enough here; the crossbow guardian is checked only for being in
    // the level.
    EXPECT_LT(orc.DamageReciever()->Health(), 100000);
}

// Every level after the first has two towers or more.
TEST(TowerLevels, EveryLevelAfterTheFirstHasTwoTowersFollowingTheCastlesUpgrader) {
    // A new engine and store for each level keep one level's objects and saved values out of the
    // next. A level that fails to load ends the test there, while a wrong upgrader or too few
    // towers is reported and the loop goes on.
    for (int index = 2; index <= 8; ++index) {
        Engine engine;
        MemoryPrefsStore prefs;
        engine.SetPrefsStore(&prefs);
        LoadErrors errors;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, index, errors)) << index << "\n" << FormatErrors(errors);
        Scene& scene = engine.ActiveScene();
        auto* upgrader = scene.Find("Castle/CastleUpgrader")->GetComponent<BuildingUpgrader>();
        int towers = 0;
        for (Building* b : scene.Find("Castle")->GetComponent<Castle>()->Buildings())
            if (auto* t = dynamic_cast<BuildingAttacker*>(b)) {
                ++towers;
                EXPECT_EQ(t->_buildingUpgrader, upgrader) << index;
            }
        EXPECT_GE(towers, 2) << scene.Name();
    }
}

}  // namespace
}  // namespace bulwark
