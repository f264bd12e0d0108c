/*
 * Puts a hero through the stay at a shop area: entering hides the outline and starts a wait, the
 * positioner then takes the joystick away, walks the hero to the spot and turns it, and Exit hands
 * the joystick back. Entering and leaving are called directly on the positioner, so no test
 * depends on a trigger collision. The tests advance engine time around the 1 s delay and read the
 * times recorded by the start and end events. The last test exercises the marker alone, which
 * shows or hides its sign by the hero's distance.
 */
#include <gtest/gtest.h>

#include "foundation/ScaleManager.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticInput.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "player/PlayerPointPositioner.h"
#include "player/ShopMarker.h"
#include "support/HeroRig.h"

namespace bulwark {
namespace {

// A shop area with its spot 5 units east of the hero and 3 units up, facing west.
class PlayerPointPositionerTest : public ::testing::Test {
protected:
    PlayerPointPositionerTest() {
        spot.GetTransform().SetPosition({5, 3, 0});
        spot.GetTransform().SetRotation(Quaternion::Euler(0, 270, 0));
        outline = &Appearing(scene.CreateObject("Outline"));
        GameObject& markerObject = scene.CreateObject("Marker");
        markerObject.GetTransform().SetPosition({20, 0, 0});
        // The sign that shows and hides sits below the marker, which keeps watching the hero.
        ScaleManager& markerAppear = Appearing(scene.CreateObject("Sign", &markerObject));
        marker = &markerObject.AddComponent<ShopMarker>([&](ShopMarker& m) { m._appear = &markerAppear; });
        marker->Init(rig.controller);
        positioner = &scene.CreateObject("Area").AddComponent<PlayerPointPositioner>([&](PlayerPointPositioner& p) {
            p._playerTargetPoint = &spot;
            p._placeDelay = 1;
            p._enabledOutline = outline;
            p._shopMarker = marker;
            p._player = rig.controller;
        });
        // The handlers store the time of each event, not just the fact, so that the length of the
        // walk can be measured from the difference.
        positioner->PlaceStarted.Add([this] { startedAt = Time::TimeSinceStart(); });
        positioner->PlaceEnded.Add([this] { endedAt = Time::TimeSinceStart(); });
        positioner->PlaceFailed.Add([this] { ++failed; });
        positioner->Exited.Add([this] { ++exited; });
        engine.StepFrames(2);
    }
    // Both animations last 0.1 s, which lets the outline and the sign finish showing or hiding
    // within the 0.3 s and 0.5 s waits used below.
    ScaleManager& Appearing(GameObject& obj) {
        return obj.AddComponent<ScaleManager>([](ScaleManager& s) {
            s._appearingDuration = 0.1f;
            s._disappearingDuration = 0.1f;
        });
    }
    // Leaves the finger down after a 100 pixel upward drag, so the hero keeps steering until Lift
    // is called.
    void Steer() {
        Input::Synthetic().PointerDown({500, 900});
        engine.StepFrames(1);
        Input::Synthetic().PointerMove({500, 1000});
        engine.StepFrames(1);
    }
    void Lift() {
        Input::Synthetic().PointerUp();
        engine.StepFrames(1);
    }
    Transform& Hero() { return rig.hero->GetTransform(); }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Shop");
    HeroRig rig{scene};
    GameObject& spot = scene.CreateObject("Spot");
    ScaleManager* outline = nullptr;
    ShopMarker* marker = nullptr;
    PlayerPointPositioner* positioner = nullptr;
    // Engine time does not go below zero, so -1 means the event has not been raised yet; the tests
    // rely on this when they compare with 0.
    double startedAt = -1, endedAt = -1;
    int failed = 0, exited = 0;
};

TEST_F(PlayerPointPositionerTest, LeadsTheHeroOnlyOnceTheDelayHasPassedAndTheFingerIsUp) {
    Steer();
    positioner->PlayerEntered();
    // The 1 s delay is over by now, so the finger is the one condition still holding the walk
    // back.
    engine.AdvanceSeconds(1.5f);
    EXPECT_LT(startedAt, 0) << "still steering";
    EXPECT_TRUE(rig.move->IsActive());

    Lift();
    engine.StepFrames(2);
    ASSERT_GE(startedAt, 0);
    EXPECT_FALSE(rig.move->IsActive()) << "the joystick is taken away before the walk";
    // Taken before the walk has got far, for comparison at its end. The spot sits at y = 3, so
    // copying its whole position would show up here.
    const float height = Hero().Position().y;

    engine.AdvanceSeconds(3);
    ASSERT_GE(endedAt, 0);
    EXPECT_NEAR(endedAt - startedAt, 2.25, 0.05) << "a 2 s walk, then a 0.25 s turn";
    EXPECT_NEAR(Hero().Position().x, 5, 1e-3f);
    EXPECT_NEAR(Hero().Position().z, 0, 1e-3f);
    EXPECT_NEAR(Hero().Position().y, height, 1e-3f) << "the spot's height is not taken";
    EXPECT_LT(Quaternion::Angle(Hero().Rotation(), spot.GetTransform().Rotation()), 0.5f);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(rig.move->IsActive()) << "placed: the joystick stays off until Exit";

    positioner->Exit();
    EXPECT_TRUE(rig.move->IsActive());
    EXPECT_EQ(exited, 1);
}

TEST_F(PlayerPointPositionerTest, WalkIsHalfwayAfterOneSecond) {
    positioner->PlayerEntered();
    // Stepping frame by frame makes the second measured below begin at the start of the walk, not
    // at the entry. The limit of 120 frames ends the loop if the walk never starts, and the
    // assertion then reports it.
    for (int frame = 0; frame < 120 && startedAt < 0; ++frame) engine.StepFrames(1);
    ASSERT_GE(startedAt, 0);
    engine.AdvanceSeconds(1);
    EXPECT_NEAR(Hero().Position().x, 2.5f, 0.1f) << "linear over 2 s";
}

TEST_F(PlayerPointPositionerTest, LeavingBeforeBeingLedFailsAndShowsTheOutlineAgain) {
    Steer();
    positioner->PlayerEntered();
    // Half of the 1 s delay, so the hero leaves while the wait is still pending, which is what
    // counts as a failure.
    engine.AdvanceSeconds(0.5f);
    EXPECT_FALSE(outline->GetGameObject().ActiveSelf()) << "the outline hides on entering";
    positioner->PlayerExited();
    EXPECT_EQ(failed, 1);
    Lift();
    // With the finger up and the delay long past, a wait that had survived the exit would lead the
    // hero now.
    engine.AdvanceSeconds(2);
    EXPECT_LT(startedAt, 0);
    EXPECT_TRUE(outline->GetGameObject().ActiveSelf());

    positioner->PlayerExited();
    EXPECT_EQ(failed, 1) << "no wait is pending any more";
}

TEST_F(PlayerPointPositionerTest, LeavingWhileBeingLedDoesNotStopTheWalk) {
    positioner->PlayerEntered();
    // The 1 s delay has passed and the walk is about 0.2 s old. From here an exit is no failure,
    // and the following 3 s cover the rest of the 2.25 s sequence.
    engine.AdvanceSeconds(1.2f);
    ASSERT_GE(startedAt, 0);
    positioner->PlayerExited();
    engine.AdvanceSeconds(3);
    EXPECT_EQ(failed, 0);
    EXPECT_GE(endedAt, 0);
}

TEST_F(PlayerPointPositionerTest, DisabledAreaIgnoresTheHeroUntilEnabledAgainAfterTheDelay) {
    positioner->Disable();
    engine.AdvanceSeconds(0.5f);
    EXPECT_FALSE(outline->GetGameObject().ActiveSelf());
    EXPECT_FALSE(positioner->IsEnabled());

    positioner->PlayerEntered();
    engine.AdvanceSeconds(2);
    EXPECT_LT(startedAt, 0);
    // The entry was ignored, so no wait exists for this exit to fail.
    positioner->PlayerExited();
    EXPECT_EQ(failed, 0);

    // The argument is a delay in seconds. Checks at 2.9 s and 3.1 s bracket the moment of
    // enabling, and the next 0.3 s give the outline time to appear.
    positioner->Enable(3);
    engine.AdvanceSeconds(2.9f);
    EXPECT_FALSE(positioner->IsEnabled());
    engine.AdvanceSeconds(0.2f);
    EXPECT_TRUE(positioner->IsEnabled());
    engine.AdvanceSeconds(0.3f);
    EXPECT_TRUE(outline->GetGameObject().ActiveSelf());

    positioner->PlayerEntered();
    engine.AdvanceSeconds(1.2f);
    EXPECT_GE(startedAt, 0);
}

TEST_F(PlayerPointPositionerTest, DisableStopsAPendingEnabling) {
    positioner->Disable();
    positioner->Enable(1);
    // Must cancel the enabling scheduled for 1 s later; otherwise the area would be on again after
    // the 2 s below.
    positioner->Disable();
    engine.AdvanceSeconds(2);
    EXPECT_FALSE(positioner->IsEnabled());
}

TEST_F(PlayerPointPositionerTest, MarkerShowsWithinItsDistanceAndNeverWhileTheHeroIsInside) {
    struct Case {
        float heroX;
        bool inside;
        bool shown;
    };
    // The same marker goes through the cases in order. Distances of 9 and 11 units lie on either
    // side of its limit; at 9 and even at 1 unit it stays hidden while the hero is inside, and the
    // last case shows it returning after the exit.
    for (const Case& c : {Case{11, false, true}, Case{9, false, false}, Case{11, true, false}, Case{19, true, false},
                          Case{15, false, true}}) {
        Hero().SetPosition({c.heroX, 0, 0});  // the marker stands at x = 20
        if (c.inside)
            marker->PlayerEnterShop();
        else
            marker->PlayerExitShop();
        engine.AdvanceSeconds(0.3f);
        EXPECT_EQ(marker->IsVisible(), c.shown) << "hero at " << 20 - c.heroX << " units, inside " << c.inside;
        EXPECT_EQ(scene.Find("Marker/Sign")->ActiveSelf(), c.shown);
    }
}

}  // namespace
}  // namespace bulwark
