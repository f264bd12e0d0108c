/*
 * Checks how castle buildings and gate doors move by advancing engine time and reading their
 * transforms partway through a tween and after its end. The building tests hit, kill or repair a
 * house through CastleScene and follow its position, scale, ruins and dust, above all where one
 * effect interrupts another. The door tests open and close a gate and measure how far each door is
 * from an expected angle. Nothing moves until the engine is stepped, so checks made right after a
 * call see only its immediate effects.
 */
#include <gtest/gtest.h>

#include <optional>

#include "castle/BuildingDamagedEffect.h"
#include "castle/DoorsOpener.h"
#include "platform/core/Quaternion.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/tween/TransformTweens.h"
#include "support/CastleScene.h"

namespace bulwark {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two buildings (so one fall does not lose the castle), their effects on real tweens.
class BuildingEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetPrefsStore(&prefs);
        engine.LoadEmptyScene("Castle");
        scene.emplace(engine, std::vector<int32_t>{30, 30});
        engine.StepFrames(1);
    }

    Transform& House(size_t i) const { return scene->houses[i]->GetTransform(); }
    // The rest position the tests expect: houses stand 10 apart along x, so Base(1) is (10, 0, 3).
    Vector3 Base(size_t i) const { return Vector3(10.0f * static_cast<float>(i), 0, 3); }

    Engine engine;
    MemoryPrefsStore prefs;
    std::optional<CastleScene> scene;
};

TEST_F(BuildingEffectsTest, HitShakesAlongTheDiagonalAndComesBackToRest) {
    scene->Hit(0, 5);
    engine.AdvanceSeconds(CastleScene::ShakeSeconds * 0.25f);
    Vector3 offset = House(0).LocalPosition() - Base(0);
    EXPECT_GT(offset.x, 0.01f);
    EXPECT_LE(offset.x, CastleScene::ShakeStrength + 1e-4f);
    EXPECT_NEAR(offset.y, offset.x, 1e-5f);
    EXPECT_NEAR(offset.z, offset.x, 1e-5f);
    engine.AdvanceSeconds(CastleScene::ShakeSeconds);
    EXPECT_EQ(House(0).LocalPosition(), Base(0));
}

TEST_F(BuildingEffectsTest, HitsInQuickSuccessionNeverDriftTheBuilding) {
    for (int i = 0; i < 6; ++i) {
        scene->Hit(0, 1);
        // The next hit lands at 0.3 of the running shake. If it took the shaken position as the
        // rest, the offsets would add up. Six hits of 1 leave 24 of 30 health, so the house does
        // not fall.
        engine.AdvanceSeconds(CastleScene::ShakeSeconds * 0.3f);
    }
    engine.AdvanceSeconds(CastleScene::ShakeSeconds + 0.1f);
    EXPECT_EQ(House(0).LocalPosition(), Base(0));
}

TEST_F(BuildingEffectsTest, EveryLaterHitShakesAgainWithTheSettingsOfItsMoment) {
    // Returns the offset a quarter of the way into a shake, then lets the shake run out so the
    // next call starts from rest. If the settings were fixed at the first hit, the last check with
    // doubled strength would fail.
    auto peak = [&](float strength) {
        scene->houses[0]->GetComponent<BuildingDamagedEffect>()->_strength = strength;
        scene->Hit(0, 1);
        engine.AdvanceSeconds(CastleScene::ShakeSeconds * 0.25f);
        const float x = House(0).LocalPosition().x - Base(0).x;
        engine.AdvanceSeconds(CastleScene::ShakeSeconds + 0.1f);
        EXPECT_EQ(House(0).LocalPosition(), Base(0));
        return x;
    };
    const float first = peak(CastleScene::ShakeStrength);
    EXPECT_GT(first, 0.01f);
    EXPECT_FLOAT_EQ(peak(CastleScene::ShakeStrength), first);  // the same shake once more
    EXPECT_NEAR(peak(CastleScene::ShakeStrength * 2), first * 2, 1e-4f);
}

TEST_F(BuildingEffectsTest, LethalHitSinksTheBuildingLeavesRuinsAndDeactivatesAtTheEnd) {
    // Takes 12 of 30 health, so the house survives this hit and is still shaking when it is
    // killed.
    scene->Hit(0, 12);
    engine.AdvanceSeconds(0.1f);  // mid-shake
    scene->Kill(0);
    // Counted and saved on the frame of the hit, while the building still stands.
    EXPECT_EQ(prefs.GetInt("house0_health", -1), 0);
    EXPECT_TRUE(scene->houses[0]->ActiveSelf());
    GameObject& ruins = *scene->ruins[0];
    EXPECT_TRUE(ruins.ActiveSelf());
    // The ruins leave their parent, or they would sink and be switched off with the house. They
    // also stand relative to the rest position, not the shaken one.
    EXPECT_EQ(ruins.Parent(), nullptr);
    ExpectNear(ruins.GetTransform().Position(), Base(0) + Vector3(0, 0.25f, 0));
    EXPECT_TRUE(scene->Dust(0).IsEmitting());

    engine.AdvanceSeconds(CastleScene::SinkSeconds * 0.5f);
    const Vector3 half = House(0).LocalPosition();
    EXPECT_LT(half.y, -1.0f);
    EXPECT_GT(half.y, CastleScene::SinkHeight + 1.0f);
    // The shake was cut short: only the height moves.
    EXPECT_FLOAT_EQ(half.x, Base(0).x);
    EXPECT_FLOAT_EQ(half.z, Base(0).z);
    EXPECT_TRUE(scene->houses[0]->ActiveSelf());
    EXPECT_GT(scene->Dust(0).ParticleCount(), 0);

    engine.AdvanceSeconds(CastleScene::SinkSeconds * 0.5f + 0.05f);
    EXPECT_FALSE(scene->houses[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(House(0).LocalPosition().y, CastleScene::SinkHeight);
    EXPECT_TRUE(ruins.ActiveInHierarchy());
    EXPECT_FALSE(scene->Dust(0).IsEmitting());
    ExpectNear(ruins.GetTransform().Position(), Base(0) + Vector3(0, 0.25f, 0));
}

TEST_F(BuildingEffectsTest, DeactivatingASinkingBuildingJumpsToTheSunkenEnd) {
    scene->Kill(0);
    engine.AdvanceSeconds(0.2f);
    // Switching the house off early does not freeze the sinking halfway: it is completed, and the
    // dust stops too.
    scene->houses[0]->SetActive(false);
    engine.StepFrames(1);  // links are looked at when the tweens advance
    EXPECT_FLOAT_EQ(House(0).LocalPosition().y, CastleScene::SinkHeight);
    EXPECT_FALSE(scene->Dust(0).IsEmitting());
    engine.AdvanceSeconds(CastleScene::SinkSeconds);
    EXPECT_FALSE(scene->houses[0]->ActiveSelf());
}

TEST_F(BuildingEffectsTest, RepairAfterTheFallStandsTheBuildingUpWithASwell) {
    scene->Kill(1);
    engine.AdvanceSeconds(CastleScene::SinkSeconds + 0.1f);
    scene->BuildingAt(1).Repair();
    // These checks come before time moves on, so Repair itself has to restore the position, the
    // ruins and their parent; only the swell takes time.
    EXPECT_TRUE(scene->houses[1]->ActiveSelf());
    EXPECT_EQ(House(1).LocalPosition(), Base(1));
    EXPECT_FALSE(scene->ruins[1]->ActiveSelf());
    EXPECT_EQ(scene->ruins[1]->Parent(), scene->houses[1]);
    engine.AdvanceSeconds(0.05f);
    EXPECT_GT(House(1).LocalScale().x, 1.01f);
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(House(1).LocalScale(), Vector3::One());
    EXPECT_EQ(scene->Holder(1).Health(), 30);
}

TEST_F(BuildingEffectsTest, RepairDuringTheSinkingStopsItAndTheBuildingStaysUp) {
    scene->Kill(1);
    engine.AdvanceSeconds(CastleScene::SinkSeconds * 0.4f);
    scene->BuildingAt(1).Repair();
    // Two full sinking times, so a tween that Repair had missed would have lowered the house or
    // switched it off by now.
    engine.AdvanceSeconds(CastleScene::SinkSeconds * 2);
    EXPECT_TRUE(scene->houses[1]->ActiveSelf());
    EXPECT_EQ(House(1).LocalPosition(), Base(1));
    EXPECT_EQ(House(1).LocalScale(), Vector3::One());
    EXPECT_FALSE(scene->ruins[1]->ActiveSelf());
    EXPECT_EQ(scene->ruins[1]->Parent(), scene->houses[1]);
    EXPECT_FALSE(scene->Dust(1).IsEmitting());
    EXPECT_FALSE(scene->BuildingAt(1).IsDestroyed());
}

TEST_F(BuildingEffectsTest, RepairOfAStandingBuildingOnlySwellsAndHeals) {
    scene->Hit(0, 10);
    // No time passes between hit and repair, so the repair meets a shake that has just begun;
    // after 1 s both have to have ended at rest.
    scene->BuildingAt(0).Repair();
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(scene->Holder(0).Health(), 30);
    EXPECT_EQ(House(0).LocalPosition(), Base(0));
    EXPECT_EQ(House(0).LocalScale(), Vector3::One());
    EXPECT_FALSE(scene->ruins[0]->ActiveSelf());
}

// A gate with two doors on hinges.
class DoorsOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& s = engine.LoadEmptyScene("Gate");
        GameObject& gate = s.CreateObject("Gate");
        left = &s.CreateObject("LeftDoor", &gate);
        right = &s.CreateObject("RightDoor", &gate);
        doors = &gate.AddComponent<DoorsOpener>([this](DoorsOpener& d) {
            d._leftDoor = left;
            d._rightDoor = right;
            d._openDuration = 0.5f;
            d._ease = Ease::Linear;
        });
    }

    // Degrees between a door's rotation and (0, 0, z).
    float Off(GameObject* door, float z) const {
        return Quaternion::Angle(door->GetTransform().LocalRotation(), Quaternion::Euler(Vector3(0, 0, z)));
    }

    Engine engine;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    DoorsOpener* doors = nullptr;
};

TEST_F(DoorsOpenerTest, OpensToEightyDegreesEachWayAndClosesBack) {
    doors->Open();
    engine.AdvanceSeconds(0.25f);
    // Linear easing puts the doors at half of 80 degrees after half of 0.5 s. They turn 160
    // degrees a second, so the tolerance of 3 degrees covers about 0.02 s.
    EXPECT_NEAR(Off(left, 40), 0, 3.0f);
    EXPECT_NEAR(Off(right, -40), 0, 3.0f);
    engine.AdvanceSeconds(0.3f);
    EXPECT_NEAR(Off(left, 80), 0, 0.01f);
    EXPECT_NEAR(Off(right, -80), 0, 0.01f);
    doors->Close();
    engine.AdvanceSeconds(0.55f);
    EXPECT_NEAR(Off(left, 0), 0, 0.01f);
    EXPECT_NEAR(Off(right, 0), 0, 0.01f);
}

TEST_F(DoorsOpenerTest, CloseCutsAnOpeningShortAndNothingReopens) {
    doors->Open();
    engine.AdvanceSeconds(0.2f);
    doors->Close();
    // Longer than the 0.3 s the cut opening had left, so an opening tween still alive would show.
    // Kill then has to find no tween on the door.
    engine.AdvanceSeconds(0.6f);
    EXPECT_NEAR(Off(left, 0), 0, 0.01f);
    EXPECT_NEAR(Off(right, 0), 0, 0.01f);
    EXPECT_EQ(TransformTweens::Kill(left->GetTransform()), 0);
}

TEST_F(DoorsOpenerTest, DoorsTurnTheShortWay) {
    // A door left slightly past shut on the other side opens through shut, never round the back.
    left->GetTransform().SetLocalEulerAngles(Vector3(0, 0, -20));
    right->GetTransform().SetLocalEulerAngles(Vector3(0, 0, 350));
    doors->Open();
    float worstLeft = 0, worstRight = 0;
    for (int frame = 0; frame < 40; ++frame) {
        engine.StepFrames(1);
        // Keeps the greatest distance from the nearer end. The left door turns 100 degrees, from
        // -20 to 80, and is 50 from both ends at the middle; the right one turns 70, from -10 to
        // -80, and reaches 35. The limits of 51 and 36 lie just above.
        worstLeft = std::max(worstLeft, std::min(Off(left, -20), Off(left, 80)));
        worstRight = std::max(worstRight, std::min(Off(right, -10), Off(right, -80)));
    }
    // Going the long way would pass 180 degrees from both ends.
    EXPECT_LT(worstLeft, 51.0f);
    EXPECT_LT(worstRight, 36.0f);
    EXPECT_NEAR(Off(left, 80), 0, 0.01f);
    EXPECT_NEAR(Off(right, -80), 0, 0.01f);
}

}  // namespace
}  // namespace bulwark
