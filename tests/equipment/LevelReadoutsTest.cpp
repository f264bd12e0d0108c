/*
 * Loads the built level and checks the hero's read-outs on its screen: their numbers, their size
 * and place, their answer to a hit, and what is left of them once the level is replaced. SetUp
 * loads the scene, gathers the read-outs from its root objects and lets the opening count run out,
 * so each test starts from numbers at rest. Find then picks a read-out by its type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/DamageReciever.h"
#include "economy/LootInfo.h"
#include "enemies/EnemyController.h"
#include "equipment/CharacteristicPresenter.h"
#include "equipment/DamageCharacteristic.h"
#include "equipment/HealthCharacteristic.h"
#include "equipment/SpeedCharacteristic.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/ui/ScreenSystem.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "support/BuiltScene.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

// Level 1 as the game loads it on a fresh install, on a 1080 x 1920 screen.
class LevelReadoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These events are static and outlive the engine. They are cleared before and after each
        // test, so that no listener from one scene is called in another.
        EnemyController::ResetStaticEvents();
        engine.System<ScreenSystem>().SetResolution(1080, 1920);
        // If this fails, googletest skips the test body but still runs TearDown.
        ASSERT_TRUE(test::LoadBuiltScene(engine, dir.Path(), 1, store));
        scene = &engine.ActiveScene();
        for (size_t i = 0; i < scene->RootCount(); ++i)
            for (CharacteristicPresenter* p : scene->Root(i).GetComponentsInChildren<CharacteristicPresenter>())
                readOuts.push_back(p);
        engine.StepFrames(1);
        // Long enough for the opening count to end; a shorter wait could leave the numbers and
        // colours in motion.
        engine.AdvanceSeconds(1);
    }
    void TearDown() override { EnemyController::ResetStaticEvents(); }

    // Returns null when no read-out has the type, so callers assert on the result before using it.
    template <class T>
    T* Find() const {
        for (CharacteristicPresenter* p : readOuts)
            if (auto* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }

    // The order matters on the way out: the engine is destroyed before the store, and the store
    // before the directory it was opened in.
    TempDir dir;
    std::unique_ptr<SqlitePrefsStore> store;
    Engine engine;
    Scene* scene = nullptr;
    std::vector<CharacteristicPresenter*> readOuts;
};

TEST_F(LevelReadoutsTest, TheHudShowsTheHerosDamageHealthAndSpeed) {
    ASSERT_EQ(readOuts.size(), 3u);
    ASSERT_NE(Find<DamageCharacteristic>(), nullptr);
    ASSERT_NE(Find<HealthCharacteristic>(), nullptr);
    ASSERT_NE(Find<SpeedCharacteristic>(), nullptr);
    // With nothing bought or worn, these are the sword's first value, the hero's own health and
    // the plain 100 %.
    EXPECT_EQ(Find<DamageCharacteristic>()->textField->GetText(), "12");  // the sword
    EXPECT_EQ(Find<HealthCharacteristic>()->textField->GetText(), "120");
    EXPECT_EQ(Find<SpeedCharacteristic>()->textField->GetText(), "100%");
}

TEST_F(LevelReadoutsTest, TheReadOutsAreLargeAndClearOfTheSteeringThumb) {
    ASSERT_EQ(readOuts.size(), 3u);
    for (CharacteristicPresenter* p : readOuts) {
        // The read-out's panel: its caption and its number.
        const GameObject& panel = p->GetTransform().Parent()->GetGameObject();
        for (Text* text : panel.GetComponentsInChildren<Text>()) {
            EXPECT_GE(text->fontSize, 28) << text->GetGameObject().Path();
            // A third of 1920 is 640, so the text must start at y = 640 or above and end within
            // the screen.
            EXPECT_GE(text->ScreenRect().y, 1920.0f / 3) << text->GetGameObject().Path();
            EXPECT_LE(text->ScreenRect().y + text->ScreenRect().height, 1920.0f) << text->GetGameObject().Path();
        }
    }
}

TEST_F(LevelReadoutsTest, AHitOnTheHeroCountsItsHealthDown) {
    HealthCharacteristic* health = Find<HealthCharacteristic>();
    ASSERT_NE(health, nullptr);
    DamageReciever* hero = nullptr;
    // The search stops at the first root that holds a player, and a scene without one fails the
    // assertion below.
    for (size_t i = 0; i < scene->RootCount() && !hero; ++i)
        for (PlayerController* c : scene->Root(i).GetComponentsInChildren<PlayerController>())
            hero = c->DamageReciever();
    ASSERT_NE(hero, nullptr);
    hero->TakeDamage(DamageInfo(nullptr, 20, 0));
    // A tenth of a second falls inside the count from 120 down to 100, while the tint is still on;
    // the full second after it brings the resting colour back.
    engine.AdvanceSeconds(0.1f);
    EXPECT_EQ(health->textField->GetColor(), health->substractColor);
    engine.AdvanceSeconds(1);
    EXPECT_EQ(health->textField->GetText(), "100");
    EXPECT_EQ(health->textField->GetColor(), health->DefaultColor());
}

TEST_F(LevelReadoutsTest, ItemsUpgradedAfterTheLevelIsLeftReachOnlyTheNextLevelsReadOuts) {
    LoadErrors errors;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, 2, errors)) << FormatErrors(errors);
    engine.StepFrames(1);
    engine.AdvanceSeconds(1);
    // The item belongs to the content library and not to a scene, so it lives on when the level is
    // replaced, and anything from the old level still listening to it would be called.
    LootInfo* sword = engine.System<ContentLibrary>().Assets().Load<LootInfo>("items/Sword", errors);
    ASSERT_NE(sword, nullptr) << FormatErrors(errors);
    // Called directly, so no wallet or price is involved. It raises the sword one level, from 12
    // to 16.
    sword->OnPurchased();  // the old level's read-out and weapon are gone
    engine.AdvanceSeconds(1);
    // The readOuts list and Find still point into the first level, so they must not be used after
    // the load; the new scene is searched instead.
    DamageCharacteristic* damage = nullptr;
    Scene& next = engine.ActiveScene();
    for (size_t i = 0; i < next.RootCount() && !damage; ++i)
        for (DamageCharacteristic* d : next.Root(i).GetComponentsInChildren<DamageCharacteristic>()) damage = d;
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->textField->GetText(), "16");
}

}  // namespace
}  // namespace bulwark
