/*
 * Checks which targets a TargetsHolder lists and what it tells its listeners as they arrive, hide,
 * die, vanish or leave. Enemies are moved by setting their position, a physics step makes the
 * holder notice, and its callbacks are written into calls as short lines. Take hands those lines
 * over and empties the list, while Listed shows what the holder has at that moment, so the two are
 * checked side by side.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

using Lines = std::vector<std::string>;

// A layer number; the holder wants a mask, so SetUp shifts it to 1 << 7, which is 128.
constexpr int kObstacle = 7;
constexpr int kEnemy = 8;

// A tower's range (radius 5 at the origin, walls on the obstacle layer hide targets) and its
// callbacks written down as "first A", "lose A", "last A" or "last none".
class TargetsHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.System<PhysicsWorld>().SetLayers(LayerTable{});
        tower = &MakeSphere(scene, "Tower", {0, 0, 0}, 5, true);
        holder = &tower->AddComponent<TargetsHolder>([](TargetsHolder& h) { h._obstacleLayerMask = 1 << kObstacle; });
        // Makes a listener that puts the given word before the target's name. The target may be
        // null, as it is when the holder is switched off, and is then written as "none".
        auto note = [this](const char* what) {
            return [this, what](DamageReciever* const& r) {
                calls.push_back(std::string(what) + " " + (r ? r->GetGameObject().Name() : "none"));
            };
        };
        holder->OnFirstTargetDetected.Add(note("first"));
        holder->OnTargetLose.Add(note("lose"));
        holder->OnLastTargetLose.Add(note("last"));
    }

    DamageReciever& Enemy(const std::string& name, const Vector3& at) {
        GameObject& go = MakeCapsule(scene, name, at, 0.5f, 2, false, kEnemy);
        return go.AddComponent<DamageReciever>();
    }
    static void Move(DamageReciever& r, const Vector3& to) { r.GetTransform().SetPosition(to); }

    // Names in the holder's own order, with repeats kept, as a receiver can be listed more than
    // once.
    Lines Listed() const {
        Lines names;
        for (DamageReciever* r : holder->DamageRecievers()) names.push_back(r->GetGameObject().Name());
        return names;
    }
    // Empties the list as it returns it, so a check sees just the calls made since the one before.
    Lines Take() { return std::exchange(calls, {}); }

    Lines calls;  // outlives the scene, whose teardown still calls back
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Range");
    GameObject* tower = nullptr;
    TargetsHolder* holder = nullptr;
};

TEST_F(TargetsHolderTest, ListsInArrivalOrderAndTellsFirstAndLast) {
    // Both start 20 away from a range of 5. Moving them in with a step between fixes who arrives
    // first.
    DamageReciever& a = Enemy("A", {20, 0, 0});
    DamageReciever& b = Enemy("B", {-20, 0, 0});
    StepPhysics(engine);
    Move(a, {3, 0, 0});
    StepPhysics(engine);
    Move(b, {-3, 0, 0});
    StepPhysics(engine, 2);
    EXPECT_EQ(Listed(), (Lines{"A", "B"}));
    // B joined a list that was not empty, so its arrival raises nothing.
    EXPECT_EQ(Take(), Lines{"first A"});
    Move(a, {20, 0, 0});
    StepPhysics(engine);
    EXPECT_EQ(Take(), Lines{"lose A"});
    Move(b, {-20, 0, 0});
    StepPhysics(engine);
    // The last target to leave raises both events, with "lose" first.
    EXPECT_EQ(Take(), (Lines{"lose B", "last B"}));
    EXPECT_TRUE(Listed().empty());
}

TEST_F(TargetsHolderTest, ObstacleHidesOnTheNextStepAndClearingRelists) {
    // The wall at x = 3 stands between the tower at the origin and the enemy's place at x = 4.
    GameObject& wall = MakeBox(scene, "Wall", {3, 0, 0}, {0.5f, 4, 4}, false, kObstacle);
    DamageReciever& e = Enemy("E", {20, 0, 0});
    StepPhysics(engine);
    Move(e, {4, 0, 0});
    StepPhysics(engine);
    EXPECT_EQ(Take(), Lines{"first E"});  // admitted without a look
    EXPECT_EQ(Listed(), Lines{"E"});
    StepPhysics(engine);
    EXPECT_EQ(Take(), (Lines{"lose E", "last E"}));
    EXPECT_TRUE(Listed().empty());
    StepPhysics(engine, 2);
    // While the wall stays, the enemy remains hidden and no event is repeated.
    EXPECT_TRUE(Take().empty());
    // The enemy has not moved, so it comes back because the holder goes on looking at targets that
    // are hidden but in range. The list was empty, so it counts as first again.
    wall.SetActive(false);
    StepPhysics(engine);
    EXPECT_EQ(Take(), Lines{"first E"});
    EXPECT_EQ(Listed(), Lines{"E"});
}

TEST_F(TargetsHolderTest, OnlyObstacleLayersHide) {
    // Same place and size as the wall of the test above, but on layer 0, which is not in the mask.
    MakeBox(scene, "Crate", {3, 0, 0}, {0.5f, 4, 4}, false, 0);
    DamageReciever& e = Enemy("E", {4, 0, 0});
    StepPhysics(engine, 3);
    EXPECT_EQ(Take(), Lines{"first E"});
    EXPECT_EQ(Listed(), Lines{"E"});
    (void)e;
}

TEST_F(TargetsHolderTest, AReceiverWithTwoCollidersIsListedTwice) {
    DamageReciever& e = Enemy("E", {20, 0, 0});
    // A second collider 3 further along z. With the enemy at z = 1 the two sit at 1 and 4, both
    // within the radius of 5.
    e.GetGameObject().AddComponent<SphereCollider>([](SphereCollider& c) {
        c.radius = 0.5f;
        c.center = {0, 0, 3};
    });
    StepPhysics(engine);
    Move(e, {0, 0, 1});
    StepPhysics(engine);
    EXPECT_EQ(Listed(), (Lines{"E", "E"}));
    EXPECT_EQ(Take(), Lines{"first E"});
    // The first collider is now at z = -6, which is outside even with its radius of 0.5, and the
    // second is at -3.
    Move(e, {0, 0, -6});  // the second collider is still inside
    StepPhysics(engine, 2);
    EXPECT_EQ(Listed(), Lines{"E"});
    EXPECT_EQ(Take(), Lines{"lose E"});
    Move(e, {0, 0, -20});
    StepPhysics(engine);
    EXPECT_EQ(Take(), (Lines{"lose E", "last E"}));
}

TEST_F(TargetsHolderTest, DeactivationTellsLastWithNoTargetOnly) {
    Enemy("A", {1, 0, 0});
    Enemy("B", {-1, 0, 0});
    Enemy("C", {0, 0, 1});
    StepPhysics(engine, 2);
    EXPECT_EQ(Listed().size(), 3u);
    Take();
    tower->SetActive(false);
    // Three targets go at once with a single call that carries no target, so a listener cannot
    // count on a "lose" for each of them.
    EXPECT_EQ(Take(), Lines{"last none"});
    EXPECT_TRUE(Listed().empty());
    tower->SetActive(true);
    StepPhysics(engine);
    EXPECT_EQ(Listed(), (Lines{"A", "B", "C"}));  // refilled by the enters that follow
    EXPECT_EQ(Take(), Lines{"first A"});
    holder->SetEnabled(false);
    holder->SetEnabled(true);
    // Two switch-offs give two calls. No physics step ran between them, so the list had not been
    // refilled.
    holder->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"last none", "last none"}));  // even when already empty
}

TEST_F(TargetsHolderTest, ADyingTargetLeavesAfterTheDiedListeners) {
    DamageReciever& a = Enemy("A", {1, 0, 0});
    // The holder drops a target on OnDied, which is raised after Died, so a Died listener still
    // finds it in the list.
    a.Died.Add([this](Attacker* const&) { calls.push_back("died, listed " + std::to_string(Listed().size())); });
    StepPhysics(engine);
    Take();
    auto& killer = scene.CreateObject("Hero").AddComponent<CharacterAttacker>();
    a.TakeDamage(DamageInfo(&killer, 100, 0));
    EXPECT_EQ(Take(), (Lines{"died, listed 1", "lose A", "last A"}));
    EXPECT_TRUE(Listed().empty());
    StepPhysics(engine);  // the corpse still overlaps: hidden by nothing, it is listed again
    EXPECT_EQ(Listed(), Lines{"A"});
}

TEST_F(TargetsHolderTest, ATargetDestroyedWithoutDyingDropsOutQuietly) {
    DamageReciever& a = Enemy("A", {1, 0, 0});
    Enemy("B", {-1, 0, 0});
    StepPhysics(engine);
    Take();
    // The receiver goes away without raising OnDied, so the holder has to drop it by other means,
    // and it tells no listener.
    Destroy(a.GetGameObject());
    StepPhysics(engine, 2);
    EXPECT_EQ(Listed(), Lines{"B"});
    EXPECT_TRUE(Take().empty());
}

// A pooled enemy that walks in and out of range many times: the holder listens to its death
// once while it is listed and not at all once it has left.
TEST_F(TargetsHolderTest, ComingAndGoingLeavesOneDeathListenerAtMost) {
    DamageReciever& e = Enemy("E", {20, 0, 0});
    StepPhysics(engine);
    // If leaving did not remove the listener, the 50 rounds would leave 50 of them on the enemy.
    for (int i = 0; i < 50; ++i) {
        Move(e, {3, 0, 0});
        StepPhysics(engine);
        Move(e, {20, 0, 0});
        StepPhysics(engine);
    }
    EXPECT_EQ(e.OnDied.Count(), 0u);
    Move(e, {3, 0, 0});
    // Staying in range for several steps must not add a second listener.
    StepPhysics(engine, 3);
    EXPECT_EQ(e.OnDied.Count(), 1u);
    EXPECT_EQ(Listed(), Lines{"E"});
}

}  // namespace
}  // namespace bulwark
