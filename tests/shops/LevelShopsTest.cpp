/*
 * Plays level 1 from the hero's side: he is set down on a shop's ring, engine time passes,
 * controls are tapped through synthetic input, and the screen, cameras, worn items and alerts are
 * checked. The fixture loads the built scene over a preferences file of its own, so a test begins
 * as a fresh install does. Shops, screens and buttons are looked up by object path, so renaming
 * one in the level breaks these tests. Nothing happens without engine time, which is why the
 * helpers that move the hero or tap also step frames before they return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "equipment/ArmorChanger.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SyntheticInput.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSystem.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "shops/ArmorPresenter.h"
#include "shops/ArmorShopController.h"
#include "shops/BootsShopController.h"
#include "shops/ShopBlendController.h"
#include "shops/WeaponPresenter.h"
#include "shops/WeaponShopController.h"
#include "economy/LootInfo.h"
#include "shops/UnlockedItemsAlert.h"
#include "support/BuiltScene.h"
#include "waves/WavesController.h"
#include "support/TempDir.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"

namespace bulwark {
namespace {

// Level 1 as the game loads it, with its three shops.
class LevelShopsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.System<ScreenSystem>().SetResolution(1080, 1920);
        // A failed load ends SetUp here, and gtest then skips the test body, so the null scene and
        // hero are not dereferenced.
        ASSERT_TRUE(test::LoadBuiltScene(engine, dir.Path(), 1, store));
        scene = &engine.ActiveScene();
        hero = scene->Find("Hero/Player")->GetComponent<PlayerController>();
        engine.StepFrames(2);
    }
    GameObject& Shop(const std::string& kind) { return *scene->Find("Shops/" + kind + "Shop"); }
    // Puts the hero into a shop's ring and waits for the screen.
    void Visit(const std::string& kind) {
        const Vector3 ring = Shop(kind).Find("Area")->GetTransform().Position();
        // The hero lands half a unit short of the ring's centre in z and keeps his own height
        // instead of taking the ring's.
        hero->GetTransform().SetPosition({ring.x, hero->GetTransform().Position().y, ring.z - 0.5f});
        // Four seconds leave room for the hero's placing, which has to end before the screen
        // opens.
        engine.AdvanceSeconds(4);
    }
    GameObject& Screen(const std::string& kind) { return *scene->Find("Shops/Canvas/" + kind + "Screen"); }
    // Taps the middle of the control's rectangle in screen pixels: x = 100 with a width of 200
    // gives 200. The control must have a RectTransform, and the two frames let the tap take effect
    // before the caller checks anything.
    void Tap(GameObject& control) {
        const Rect r = control.GetComponent<RectTransform>()->ScreenRect();
        engine.System<InputSystem>().Feed().Tap({r.x + r.width / 2, r.y + r.height / 2});
        engine.StepFrames(2);
    }
    std::string Held() const { return hero->WeaponChanger()->CurrentWeapon()->GetGameObject().Name(); }

    // The preferences file lies in this directory, so it is declared before the store and outlives
    // it.
    TempDir dir;
    Engine engine;
    std::unique_ptr<SqlitePrefsStore> store;
    Scene* scene = nullptr;
    PlayerController* hero = nullptr;
};

TEST_F(LevelShopsTest, WalkingOntoARingOpensTheShopWithItsCameraAndCloseGivesBothBack) {
    VirtualCamera& shopCamera = *Shop("Weapon").Find("Camera")->GetComponent<VirtualCamera>();
    VirtualCamera& gameCamera = *scene->Find("GameCamera")->GetComponent<VirtualCamera>();
    // The view is judged by priority alone: the shop's camera ranks below the game's until a visit
    // lifts it above, and closing has to put it back below.
    EXPECT_LT(shopCamera.Priority(), gameCamera.Priority());
    Visit("Weapon");
    ASSERT_TRUE(Screen("Weapon").ActiveSelf());
    EXPECT_GT(shopCamera.Priority(), gameCamera.Priority());
    // Movement is off while the shop is open; Close has to turn it on again, or the hero would
    // stay stuck on the ring.
    EXPECT_FALSE(hero->PlayerMove()->IsActive());
    EXPECT_EQ(Screen("Weapon").GetComponent<WeaponShopController>()->Presenters().size(), 6u);

    Tap(*Screen("Weapon").Find("Close"));
    EXPECT_FALSE(Screen("Weapon").ActiveSelf());
    EXPECT_TRUE(hero->PlayerMove()->IsActive());
    EXPECT_LT(shopCamera.Priority(), gameCamera.Priority());
}

TEST_F(LevelShopsTest, TouchesOnTheScreenWearUnlockedItemsAndRefuseLockedOnes) {
    Visit("Weapon");
    ASSERT_TRUE(Screen("Weapon").ActiveSelf());
    auto& shop = *Screen("Weapon").GetComponent<WeaponShopController>();
    ASSERT_EQ(Held(), "Sword");
    for (WeaponPresenter* entry : shop.Presenters()) {
        Tap(entry->GetGameObject());
        const bool unlocked = entry->LootInfo()->IsUnlocked();
        // Held and touched must match exactly when the entry is unlocked. With the Sword in the
        // hands, touching the locked Spear leaves "Sword", so both sides are false. The held
        // object may bear the entry's object name or the item's own name, so either counts.
        EXPECT_EQ(Held() == entry->GetGameObject().Name() || Held() == entry->LootInfo()->Name(), unlocked)
            << entry->LootInfo()->Name();
    }
    // Locked entries leave the hands alone, so what remains after the loop is the last unlocked
    // entry touched.
    EXPECT_TRUE(Held() == "Sword" || Held() == "Bow");
}

TEST_F(LevelShopsTest, ArmorAndBootsShopsListTheirThreeItemsAndTheFirstEntryIsWornOnATouch) {
    Visit("Armor");
    ASSERT_TRUE(Screen("Armor").ActiveSelf());
    auto& armors = *Screen("Armor").GetComponent<ArmorShopController>();
    ASSERT_EQ(armors.Presenters().size(), 3u);
    EXPECT_EQ(hero->ArmorChanger()->CurrentArmor(), nullptr) << "a fresh install wears nothing";
    EXPECT_FALSE(Screen("Armor").Find("Panel/Picked")->ActiveSelf());
    Tap(armors.Presenters().front()->GetGameObject());
    ASSERT_NE(hero->ArmorChanger()->CurrentArmor(), nullptr);
    // The shop and the hero's changer must point at the very same armor object, not just at equal
    // ones.
    EXPECT_EQ(armors.CurrentArmor(), hero->ArmorChanger()->CurrentArmor());
    EXPECT_TRUE(Screen("Armor").Find("Panel/Picked")->ActiveSelf());
    Tap(*Screen("Armor").Find("Close"));
    EXPECT_TRUE(hero->PlayerMove()->IsActive());

    // The hero is taken away from the ring and given a second there, so the next visit starts from
    // outside the shops.
    hero->GetTransform().SetPosition({0, hero->GetTransform().Position().y, -3});
    engine.AdvanceSeconds(1);
    Visit("Boots");
    ASSERT_TRUE(Screen("Boots").ActiveSelf());
    EXPECT_EQ(Screen("Boots").GetComponent<BootsShopController>()->Presenters().size(), 3u);
}

TEST_F(LevelShopsTest, ShopsAreClosedDuringWavesAndAnItemUnlockedInAWaveLightsItsShopsAlert) {
    auto& waves = *scene->Find("Level")->GetComponent<WavesController>();
    auto& alert = *Shop("Weapon").Find("Alert")->GetComponent<UnlockedItemsAlert>();
    // A second outlasts the alert's half-second delay, so its first count is already stored when
    // the wave begins.
    engine.AdvanceSeconds(1);
    ASSERT_FALSE(alert.IsOn()) << "a fresh install stores its count and stays off";

    // Raising the event by hand closes the shops without playing a wave through.
    waves.WaveStarted.Raise();
    Visit("Weapon");
    EXPECT_FALSE(Screen("Weapon").ActiveSelf()) << "no shopping during a wave";
    hero->GetTransform().SetPosition({0, hero->GetTransform().Position().y, -3});
    engine.StepFrames(3);

    LootInfo* spear = nullptr;
    for (LootInfo* loot : alert._loots)
        if (loot->Name() == "Spear") spear = loot;
    // Parts are then picked until the item unlocks, so the test does not depend on how many the
    // spear needs.
    ASSERT_NE(spear, nullptr);
    while (!spear->IsUnlocked()) spear->Pick();
    waves.WaveEnded.Raise();
    // The two waits bracket the half-second delay: still off at 0.4 s, lit by 0.6 s.
    engine.AdvanceSeconds(0.4f);
    EXPECT_FALSE(alert.IsOn());
    engine.AdvanceSeconds(0.2f);
    EXPECT_TRUE(alert.IsOn());
    EXPECT_FALSE(Shop("Armor").Find("Alert")->GetComponent<UnlockedItemsAlert>()->IsOn()) << "each shop its own";

    engine.AdvanceSeconds(1);  // the spots open again a second after the wave
    Visit("Weapon");
    ASSERT_TRUE(Screen("Weapon").ActiveSelf());
    // Entering the shop is what puts its alert out.
    EXPECT_FALSE(alert.IsOn());
}

}  // namespace
}  // namespace bulwark
