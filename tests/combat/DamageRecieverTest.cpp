/*
 * Checks how a DamageReciever keeps its health and which events it raises, in which order. Hit
 * sends damage from the fixture's attacker, the listeners added in Build write each event as a
 * line into calls, and the tests compare the whole list, so an extra event fails as well as a
 * missing one. Tests clear calls wherever earlier events would get in the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

// A receiver and an attacker in a fresh scene, with every event of the receiver written down.
class DamageRecieverTest : public ::testing::Test {
protected:
    void SetUp() override { Build(10); }

    // May be called again inside a test to start with another health. It loads a new scene and
    // points attacker and receiver at the new objects, but leaves calls as it is.
    void Build(int32_t editorHealth) {
        Scene& scene = engine.LoadEmptyScene("Combat");
        attacker = &scene.CreateObject("Orc").AddComponent<CharacterAttacker>();
        receiver = &scene.CreateObject("House").AddComponent<DamageReciever>(
            [editorHealth](DamageReciever& r) { r.health = editorHealth; });
        receiver->Damaged.Add([this](const DamageInfo& hit) {
            // The health is read inside the callback, which shows that it has already changed when
            // Damaged is raised.
            calls.push_back("Damaged " + std::to_string(hit.Damage()) + " health " +
                            std::to_string(receiver->Health()));
        });
        // The killer is used without a null check, so a lethal hit in these tests needs an
        // attacker; Hit passes one.
        receiver->Died.Add([this](Attacker* const& killer) { calls.push_back("Died by " + killer->Name()); });
        receiver->HealthChaged.Add([this] { calls.push_back("HealthChaged"); });
        receiver->OnDied.Add([this](DamageReciever* const& r) {
            calls.push_back(std::string("OnDied ") + (r == receiver ? "self" : "other"));
        });
    }

    void Hit(int32_t damage) { receiver->TakeDamage(DamageInfo(attacker, damage, 0)); }

    using Calls = std::vector<std::string>;
    Engine engine;
    CharacterAttacker* attacker = nullptr;
    DamageReciever* receiver = nullptr;
    Calls calls;
};

TEST_F(DamageRecieverTest, NonLethalHitLowersHealthAndRaisesOnlyDamaged) {
    Hit(3);
    EXPECT_EQ(receiver->Health(), 7);
    EXPECT_EQ(calls, Calls{"Damaged 3 health 7"});
}

TEST_F(DamageRecieverTest, LethalHitRaisesDamagedThenDiedWithAttackerThenOnDied) {
    struct Case {
        int32_t damage;
    };
    // An exact kill and an overkill. 25 damage on 10 health ends at 0 and not at -15, while
    // Damaged still reports the full 25.
    for (Case c : {Case{10}, Case{25}}) {
        SCOPED_TRACE(c.damage);
        calls.clear();
        Build(10);
        Hit(c.damage);
        EXPECT_EQ(receiver->Health(), 0);
        EXPECT_EQ(calls, (Calls{"Damaged " + std::to_string(c.damage) + " health 0", "Died by Orc", "OnDied self"}));
    }
}

TEST_F(DamageRecieverTest, CombinedOnDiedListenersRunInTheOrderAdded) {
    // These come after the listener added in Build, so "OnDied self" is expected ahead of them.
    receiver->OnDied.Add([this](DamageReciever* const&) { calls.push_back("second"); });
    receiver->OnDied.Add([this](DamageReciever* const&) { calls.push_back("third"); });
    Hit(10);
    EXPECT_EQ(calls, (Calls{"Damaged 10 health 0", "Died by Orc", "OnDied self", "second", "third"}));
}

TEST_F(DamageRecieverTest, DeadReceiverIgnoresHitsAndRaisesNothing) {
    Hit(10);
    calls.clear();
    Hit(5);
    // A negative hit raises the health of a living receiver, so this shows that it cannot bring
    // back a dead one.
    Hit(-5);
    EXPECT_EQ(receiver->Health(), 0);
    EXPECT_TRUE(calls.empty());
    // Health written to 0 directly counts as dead too.
    receiver->Heal();
    receiver->SetHealth(0);
    calls.clear();
    Hit(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DamageRecieverTest, HitsOfZeroOrLessAreAcceptedWithoutKilling) {
    struct Case {
        int32_t damage;
        int32_t health;
    };
    // Damage is subtracted as it is: 10 minus -5 gives 15, which is above the full health of 10.
    for (Case c : {Case{0, 10}, Case{-5, 15}}) {
        SCOPED_TRACE(c.damage);
        calls.clear();
        Build(10);
        Hit(c.damage);
        EXPECT_EQ(receiver->Health(), c.health);
        EXPECT_EQ(calls, Calls{"Damaged " + std::to_string(c.damage) + " health " + std::to_string(c.health)});
    }
}

TEST_F(DamageRecieverTest, HealBringsTheDeadBackWithOnlyHealthChaged) {
    Hit(10);
    calls.clear();
    receiver->Heal();
    EXPECT_EQ(receiver->Health(), 10);
    EXPECT_EQ(calls, Calls{"HealthChaged"});
    // Alive again: listeners are still there and it can die a second time.
    calls.clear();
    Hit(10);
    EXPECT_EQ(calls, (Calls{"Damaged 10 health 0", "Died by Orc", "OnDied self"}));
}

TEST_F(DamageRecieverTest, ChangeHealthRebasesHealthAndMaxButNotDefault) {
    calls.clear();
    Build(30);
    EXPECT_EQ(receiver->MaxHealth(), 30);
    EXPECT_EQ(receiver->DefaultHealth(), 30);
    // Health and maximum move to 50 together, while the default stays at the 30 set in the editor
    // field. The single HealthChaged expected below also shows that Build raised nothing.
    receiver->ChangeHealth(50);
    EXPECT_EQ(receiver->Health(), 50);
    EXPECT_EQ(receiver->MaxHealth(), 50);
    EXPECT_EQ(receiver->DefaultHealth(), 30);
    EXPECT_EQ(calls, Calls{"HealthChaged"});
    // Heal now restores the new full health; health is never clamped to it otherwise.
    Hit(20);
    // The hit left 30, so a result of 50 shows that Heal goes by the new maximum and not by the
    // default, which is 30 too.
    receiver->Heal();
    EXPECT_EQ(receiver->Health(), 50);
    receiver->SetHealth(80);
    EXPECT_EQ(receiver->Health(), 80);
}

TEST_F(DamageRecieverTest, ReceiverOnAnInactiveObjectTakesItsFullHealthWhenFirstActivated) {
    Scene& scene = engine.ActiveScene();
    GameObject& sleeper = scene.CreateObject("Sleeper");
    // Switched off before the component is added, so the receiver is first activated with its
    // health already set to 40.
    sleeper.SetActive(false);
    auto& r = sleeper.AddComponent<DamageReciever>([](DamageReciever& d) { d.health = 40; });
    sleeper.SetActive(true);
    EXPECT_EQ(r.MaxHealth(), 40);
    EXPECT_EQ(r.DefaultHealth(), 40);
}

// Hits at the ends of the int range neither overflow (the sanitizer build would stop) nor wrap:
// a huge hit kills, a huge negative one heals up to the int limit without raising Died.
struct ExtremeHit {
    int32_t health;
    int32_t damage;
    // Health expected after the hit.
    int32_t after;
    bool dies;
};

// SetUp has already built a receiver with 10 health when a case starts, and the test replaces it
// with one of the case's own.
class DamageRecieverExtremeTest : public DamageRecieverTest, public ::testing::WithParamInterface<ExtremeHit> {};

TEST_P(DamageRecieverExtremeTest, SaturatesInsteadOfOverflowing) {
    const ExtremeHit c = GetParam();
    Build(c.health);
    calls.clear();
    Hit(c.damage);
    EXPECT_EQ(receiver->Health(), c.after);
    // The count also catches a death that is announced twice.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnDied self"), c.dies ? 1 : 0);
}

// 10 minus INT32_MIN would be 2147483658, past the largest int of 2147483647, so the health stops
// there. The last two cases go past it by exactly one.
INSTANTIATE_TEST_SUITE_P(Limits, DamageRecieverExtremeTest,
                         ::testing::Values(ExtremeHit{10, INT32_MAX, 0, true},
                                           ExtremeHit{INT32_MAX, INT32_MAX, 0, true},
                                           ExtremeHit{10, INT32_MIN, INT32_MAX, false},
                                           ExtremeHit{INT32_MAX, -1, INT32_MAX, false},
                                           ExtremeHit{1, INT32_MIN + 1, INT32_MAX, false}));

}  // namespace
}  // namespace bulwark
