/*
 * Drives the hero's joystick with synthetic pointer input and checks what comes out at both ends:
 * the direction held by the move component, the direction that reaches the mover, and the events
 * raised on the way. Every input helper changes the pointer and then steps one frame, so the
 * assertions after it see that input already handled. Events are counted in plain integers on the
 * fixture.
 */
#include <gtest/gtest.h>

#include "enemies/NavAgentMove.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticInput.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "support/HeroRig.h"

namespace bulwark {
namespace {

class PlayerMoveTest : public ::testing::Test {
protected:
    PlayerMoveTest() {
        rig.move->MoveStarted.Add([this] { ++started; });
        rig.move->FingerUpped.Add([this] { ++upped; });
        rig.move->MoveStopped.Add([this] { ++stopped; });
        engine.StepFrames(1);
    }
    void Press(Vector2 at) {
        Input::Synthetic().PointerDown(at);
        engine.StepFrames(1);
    }
    void DragTo(Vector2 at) {
        Input::Synthetic().PointerMove(at);
        engine.StepFrames(1);
    }
    void Lift() {
        Input::Synthetic().PointerUp();
        engine.StepFrames(1);
    }
    Vector3 Direction() const { return rig.mover->MovementDirection(); }

    Engine engine;
    // Initialisation follows declaration order: the scene needs the engine and the rig needs the
    // scene, so these three must stay in this sequence.
    Scene& scene = engine.LoadEmptyScene("Steer");
    HeroRig rig{scene};
    int started = 0, upped = 0, stopped = 0;
};

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST_F(PlayerMoveTest, DragGivesTheMoverADirectionFullAtAHundredPixels) {
    struct Case {
        Vector2 drag;
        Vector3 want;
    };
    // Screen y becomes world z, and strength is the drag length over 100 pixels, capped at 1. The
    // drag (30, 40) is 50 pixels long, giving half strength along (0.6, 0.8), hence (0.3, 0, 0.4);
    // 300 pixels still gives 1.
    for (const Case& c : {Case{{50, 0}, {0.5f, 0, 0}}, Case{{0, 300}, {0, 0, 1}}, Case{{30, 40}, {0.3f, 0, 0.4f}},
                          Case{{-60, -80}, {-0.6f, 0, -0.8f}}}) {
        Press({400, 600});
        DragTo(Vector2{400, 600} + c.drag);
        ExpectNear(Direction(), c.want);
        ExpectNear(rig.move->MovementDirection(), c.want);
        Lift();
    }
}

TEST_F(PlayerMoveTest, PressAloneStartsMovingAndLiftingStops) {
    Press({300, 300});
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(rig.controller->IsMoving());
    ExpectNear(Direction(), Vector3::Zero());
    DragTo({340, 300});
    Lift();
    EXPECT_EQ(upped, 1);
    EXPECT_FALSE(rig.controller->IsMoving());
    ExpectNear(Direction(), Vector3::Zero());
}

TEST_F(PlayerMoveTest, InactiveMoveKeepsTheMoverStillButStillRaises) {
    rig.move->SetIsActive(false);
    Press({300, 300});
    DragTo({380, 300});
    ExpectNear(Direction(), Vector3::Zero());
    // The move component keeps computing, 80 of 100 pixels, while the mover is given nothing.
    ExpectNear(rig.move->MovementDirection(), {0.8f, 0, 0});
    Lift();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(upped, 1);
}

TEST_F(PlayerMoveTest, ReactivatingWhileHeldRestartsFromTheFirstPress) {
    rig.move->SetIsActive(false);
    Press({300, 300});
    DragTo({320, 300});
    rig.move->SetIsActive(true);
    // One start came from the press while inactive, the second from the reactivation itself.
    EXPECT_EQ(started, 2);
    ExpectNear(rig.move->MovementDirection(), Vector3::Zero());
    DragTo({350, 300});
    ExpectNear(Direction(), {0.5f, 0, 0});  // measured from where the finger went down
}

TEST_F(PlayerMoveTest, DisablingStopsTheMoverAndSaysSo) {
    Press({300, 300});
    DragTo({300, 400});
    rig.controller->DisableMove();
    EXPECT_EQ(stopped, 1);
    ExpectNear(Direction(), Vector3::Zero());
    // A finger that is still down must not bring the movement back after disabling.
    DragTo({300, 500});
    ExpectNear(Direction(), Vector3::Zero());
}

TEST_F(PlayerMoveTest, SteeringWalksTheHeroAlongTheDrag) {
    const Vector3 before = rig.hero->GetTransform().Position();
    Press({300, 300});
    DragTo({300, 400});
    engine.AdvanceSeconds(1);
    const Vector3 after = rig.hero->GetTransform().Position();
    EXPECT_GT(after.z - before.z, 3.5f);  // 5 units a second at full speed
    EXPECT_NEAR(after.x, before.x, 0.1f);
}

}  // namespace
}  // namespace bulwark
