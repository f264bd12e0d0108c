/*
 * Lets the autoplay bot play the hero in the built first level, in this process, so the tests can
 * read game objects directly. Each frame the bot acts first and the engine steps after it. One
 * test begins the waves itself and follows the hero through fight, death, rebirth and more
 * fighting, then compares the wallet with the store. The other puts the hero on a shop's area with
 * no wave running and expects the bot to walk off it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "app/HeroFightRecord.h"
#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "economy/WalletSO.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLibrary.h"
#include "enemies/EnemyController.h"
#include "platform/animation/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "player/PlayerController.h"
#include "player/PlayerAreaTrigger.h"
#include "player/PlayerMove.h"
#include "player/PlayerPointPositioner.h"
#include "support/BuiltScene.h"
#include "waves/Wave.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

constexpr double kLimit = 300;  // simulated seconds

// The two groups are matched by weapon name, so a weapon named in neither counts towards neither
// total of kills.
bool IsMelee(const std::string& weapon) { return weapon == "Sword" || weapon == "Spear" || weapon == "Hammer"; }
bool IsRanged(const std::string& weapon) { return weapon == "Bow" || weapon == "Crossbow" || weapon == "StormBow"; }

// Level 1 as the game loads it, its waves begun one after another as the siege does, and the
// hero played by the autoplay bot (which changes the game only through input).
class HeroAutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static events outlive an engine and its scene, so handlers left by an earlier test in
        // this process would otherwise still be called.
        EnemyController::ResetStaticEvents();
        ASSERT_TRUE(test::LoadBuiltScene(engine, dir.Path(), 1, store));
        scene = &engine.ActiveScene();
        GameObject* player = scene->Find("Hero/Player");
        ASSERT_NE(player, nullptr);
        hero = player->GetComponent<PlayerController>();
        rebornPoint = scene->Find("Hero/RebornPoint");
        ASSERT_NE(rebornPoint, nullptr);
        for (const char* w : {"Waves/Wave1", "Waves/Wave2"}) waves.push_back(scene->Find(w)->GetComponent<Wave>());
        // One frame runs before the test body, so the scene's components have started before
        // health is changed or a bot is attached.
        engine.StepFrames(1);
        // The castle holds, so the waves come on and the hero's fight is what is watched.
        for (Building* b : scene->Find("Castle")->GetComponent<Castle>()->Buildings())
            b->DamageReciever()->ChangeHealth(1'000'000);
    }
    void TearDown() override { EnemyController::ResetStaticEvents(); }

    // Members are destroyed in reverse order: the engine goes first, then the store it uses, and
    // the folder holding the store's file last.
    TempDir dir;
    std::unique_ptr<SqlitePrefsStore> store;
    Engine engine;
    Scene* scene = nullptr;
    PlayerController* hero = nullptr;
    GameObject* rebornPoint = nullptr;
    std::vector<Wave*> waves;
};

TEST_F(HeroAutoplayTest, BotDrivenHeroFightsDiesIsRebornAndFightsOn) {
    HeroFightStrategy::Settings settings;
    // Changes weapon often enough for both melee and ranged kills to fall within the time limit.
    settings.weaponTurnSeconds = 15;
    AutoplayBot bot(engine, settings);
    HeroFightRecord record(*scene);
    DamageReciever& health = *hero->DamageReciever();
    Animator& animator = *scene->Find("Hero/Player/Model")->GetComponent<Animator>();

    // What was true at the moment of the first rebirth. The starting values are ones the checks
    // reject, so a field that is never filled cannot pass: a time of -1 means no rebirth, and a
    // death layer of 1 means the hero still lies dead.
    struct Rebirth {
        double at = -1;
        float distanceFromPoint = 0;
        int health = 0;
        float deathLayer = 1;
        int killsBefore = 0;
    } rebirth;
    double diedAt = -1;
    // The handlers capture locals by reference, so frames may be stepped only while this body
    // runs. Just the first death is timed, to pair with the first rebirth.
    health.Died.Add([&](Attacker* const&) {
        if (diedAt < 0) diedAt = engine.GetTime().scaledTime;
    });
    hero->Reborned.Add([&] {
        if (rebirth.at >= 0) return;
        rebirth.at = engine.GetTime().scaledTime;
        // Measured inside the event, because the bot moves the hero away from the point in the
        // frames that follow.
        rebirth.distanceFromPoint =
            Vector3::Distance(hero->GetTransform().Position(), rebornPoint->GetTransform().Position());
        rebirth.health = health.Health();
        rebirth.deathLayer = animator.GetLayerWeight(5);
        rebirth.killsBefore = record.EnemiesKilled();
    });

    size_t begun = 0;
    bool next = true;
    for (Wave* w : waves) w->Completed.Add([&next] { next = true; });
    const double start = engine.GetTime().scaledTime;
    while (engine.GetTime().scaledTime - start < kLimit) {
        // A completed wave sets the flag and the next pass begins the following wave. After the
        // second wave the flag may be set again, but begun is then 2 and nothing more starts.
        if (next && begun < waves.size()) {
            next = false;
            waves[begun++]->BeginSpawn();
        }
        bot.BeforeFrame();
        engine.StepFrames(1);
        // Stops at the third kill after the rebirth: with 10 kills before it, at 13. The check
        // below asks for just one, in case the time limit comes first.
        if (rebirth.at >= 0 && record.EnemiesKilled() > rebirth.killsBefore + 2) break;
    }

    int melee = 0, ranged = 0;
    for (const auto& [by, kills] : record.KillsBy()) {
        melee += IsMelee(by) ? kills : 0;
        ranged += IsRanged(by) ? kills : 0;
    }
    EXPECT_GT(melee, 0);
    EXPECT_GT(ranged, 0);
    EXPECT_GT(bot.HeroFight().WeaponChanges(), 0);
    ASSERT_GT(record.HeroDeaths(), 0) << "the hero never fell";
    ASSERT_GE(rebirth.at, 0) << "the hero was never reborn";
    // The tolerance of 0.1 seconds leaves room for the few frames between the countdown's end and
    // the event.
    EXPECT_NEAR(rebirth.at - diedAt, 5, 0.1);  // the reborn countdown
    EXPECT_LT(rebirth.distanceFromPoint, 0.2f);
    EXPECT_EQ(rebirth.health, health.MaxHealth());
    EXPECT_EQ(rebirth.deathLayer, 0);
    EXPECT_GT(record.EnemiesKilled(), rebirth.killsBefore) << "the hero did not fight on";

    // The kills paid coins into the wallet (some pay an item part instead), and the wallet is in
    // the store.
    LoadErrors errors;
    WalletSO* wallet = engine.System<ContentLibrary>().Assets().Load<WalletSO>("economy/Wallet", errors);
    ASSERT_NE(wallet, nullptr);
    EXPECT_GT(record.CoinsEarned(), 0);
    // The fallback of -1 makes a wallet that was never written differ from one holding no coins.
    EXPECT_EQ(store->GetInt(WalletSO::WALLET_KEY, -1), wallet->Balance());
}

// A fighter never stops on a shop's area: standing there with the finger lifted would hand the
// hero to the shop, which keeps the joystick until someone closes it.
TEST_F(HeroAutoplayTest, TheBotWalksTheHeroOffAShopsAreaInsteadOfStandingOnIt) {
    GameObject* area = scene->Find("Shops/WeaponShop/Area");
    ASSERT_NE(area, nullptr);
    auto* positioner = area->GetComponent<PlayerPointPositioner>();
    auto* trigger = area->GetComponent<PlayerAreaTrigger>();
    ASSERT_NE(positioner, nullptr);
    ASSERT_NE(trigger, nullptr);
    bool placed = false;
    positioner->PlaceStarted.Add([&] { placed = true; });
    // Puts the hero straight onto the area, and the two frames let the trigger notice. Without the
    // check that follows, the test could pass with the hero never having been inside.
    hero->GetTransform().SetPosition(area->GetTransform().Position());
    engine.StepFrames(2);
    ASSERT_TRUE(trigger->IsPlayerInside());

    AutoplayBot bot(engine);  // no wave begun: nothing to fight
    // 180 frames are 3 seconds at 60 frames a second, time enough both to walk off and for a wrong
    // stop to start the placing.
    for (int frame = 0; frame < 180; ++frame) {
        bot.BeforeFrame();
        engine.StepFrames(1);
    }
    EXPECT_FALSE(placed);
    EXPECT_FALSE(trigger->IsPlayerInside());
    ASSERT_NE(hero->PlayerMove(), nullptr);
    EXPECT_TRUE(hero->PlayerMove()->IsActive());
}

}  // namespace
}  // namespace bulwark
