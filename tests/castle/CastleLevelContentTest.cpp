#include <gtest/gtest.h>

#include <string>

#include "castle/BuildingUpgradable.h"
#include "castle/BuildingUpgrader.h"
#include "castle/Castle.h"
#include "castle/CastleRepairController.h"
#include "castle/UpgradeRepairCastleButtonPresenter.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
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

namespace bulwark {
namespace {

// Level 1 from the game's content: its castle grows and is repaired through the HUD button.
class CastleLevelContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetPrefsStore(&prefs);
        engine.System<ScreenSystem>().SetResolution(1080, 1920);
        LoadErrors errors;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, 1, errors)) << FormatErrors(errors);
        engine.StepFrames(1);
        Scene& scene = engine.ActiveScene();
        castle = scene.Find("Castle")->GetComponent<Castle>();
        upgrader = scene.Find("Castle/CastleUpgrader")->GetComponent<BuildingUpgrader>();
        button = scene.Find("CastleButton/Button");
        ASSERT_NE(button, nullptr);
    }
    void Press() {
        const Rect r = button->GetComponent<Image>()->ScreenRect();
        engine.System<InputSystem>().Feed().Tap(r.Center());
        engine.StepFrames(2);
    }
    std::string Price() { return engine.ActiveScene().Find("CastleButton/Button/Price")->GetComponent<Text>()->GetText(); }
    std::string Icon() { return engine.ActiveScene().Find("CastleButton/Button/Icon")->GetComponent<Image>()->sprite; }

    Engine engine;
    MemoryPrefsStore prefs;
    Castle* castle = nullptr;
    BuildingUpgrader* upgrader = nullptr;
    GameObject* button = nullptr;
};

TEST_F(CastleLevelContentTest, EveryBuildingFollowsAnUpgraderOfAtLeastFourLevels) {
    ASSERT_NE(upgrader, nullptr);
    EXPECT_GE(upgrader->UpgradesAmount(), 4);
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
    wallet->Replenish(5000);
    Press();
    EXPECT_EQ(upgrader->UpgradeTimes(), 1);
    DamageReciever& house = *castle->Buildings().back()->DamageReciever();
    EXPECT_EQ(house.Health(), house.MaxHealth());
    EXPECT_GT(house.MaxHealth(), 300);

    house.TakeDamage(DamageInfo(nullptr, 100, 0));
    engine.ActiveScene().Find("CastleButton")->GetComponent<UpgradeRepairCastleButtonPresenter>()->ShowInfo();
    EXPECT_EQ(Icon(), "ui/castle_repair");
    const int32_t before = wallet->Balance();
    const int32_t price = castle->_repairController->Price();
    Press();
    EXPECT_EQ(house.Health(), house.MaxHealth());
    EXPECT_EQ(wallet->Balance(), before - price);
    EXPECT_EQ(Icon(), "ui/castle_upgrade");
}

}  // namespace
}  // namespace bulwark
