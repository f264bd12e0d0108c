/*
 * Checks the parts shared by the shops in small scenes built in code: the hand-over between the
 * hero's placing, the camera and the screen, and the turning of a model. The blend fixture wires a
 * plain shop, a positioner and a blend controller together, and its listeners note the camera's
 * priority and the screen's state at the moment an event is raised. The rotator fixture calls the
 * drag handlers directly with made-up pointer data, then steps frames and reads speed and angle.
 * The last test lets a plain rotator run by itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticInput.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "player/PlayerMove.h"
#include "player/PlayerPointPositioner.h"
#include "shops/ObjectRotator.h"
#include "shops/Rotator.h"
#include "shops/RotatorSettings.h"
#include "shops/ShopBlendController.h"
#include "shops/ShopController.h"
#include "support/HeroRig.h"
#include "support/PlainShop.h"

namespace bulwark {
namespace {

class ShopBlendTest : public ::testing::Test {
protected:
    // The shop and the positioner are made before the blend controller because it takes pointers
    // to both.
    ShopBlendTest() {
        engine.SetPrefsStore(&prefs);
        screen.SetActive(false);
        gameCamera = &scene.CreateObject("GameCamera").AddComponent<VirtualCamera>();
        shopCamera = &scene.CreateObject("ShopCamera").AddComponent<VirtualCamera>(
            [](VirtualCamera& c) { c.priority = ShopBlendController::kIdlePriority; });
        // Far enough that the hero is still walking half a second in, when the first test looks at
        // the closed screen.
        spot.GetTransform().SetPosition({4, 0, 0});
        GameObject& shopObject = scene.CreateObject("Shop");
        shop = &shopObject.AddComponent<PlainShop>([&](PlainShop& s) {
            s.canvas = &screen;
            s._player = rig.controller;
        });
        positioner = &scene.CreateObject("Area").AddComponent<PlayerPointPositioner>([&](PlayerPointPositioner& p) {
            p._playerTargetPoint = &spot;
            // Short enough that placing has begun, and PlaceStarted has been raised, within that
            // same half second.
            p._placeDelay = 0.2f;
            p._player = rig.controller;
        });
        shopObject.AddComponent<ShopBlendController>([&](ShopBlendController& b) {
            b._shop = shop;
            b._pointPositioner = positioner;
            b._camera = shopCamera;
        });
        // The values are taken inside the events because the end state cannot show the order: once
        // the shop is open, the camera is turned and the screen visible whichever came first.
        positioner->PlaceStarted.Add([this] { priorityAtStart = shopCamera->Priority(); screenAtStart = screen.ActiveSelf(); });
        shop->Entered.Add([this] { priorityAtOpen = shopCamera->Priority(); });
        engine.StepFrames(2);
    }

    Engine engine;
    MemoryPrefsStore prefs;
    // Members are initialised in this order: the engine must exist before its scene, and the scene
    // before the rig and the objects made in it.
    Scene& scene = engine.LoadEmptyScene("Blend");
    HeroRig rig{scene};
    GameObject& spot = scene.CreateObject("Spot");
    GameObject& screen = scene.CreateObject("Screen");
    VirtualCamera* gameCamera = nullptr;
    VirtualCamera* shopCamera = nullptr;
    PlainShop* shop = nullptr;
    PlayerPointPositioner* positioner = nullptr;
    int priorityAtStart = -1, priorityAtOpen = -1;
    // Starts as the opposite of what the test expects, so a PlaceStarted that is not raised fails
    // the check.
    bool screenAtStart = true;
};

TEST_F(ShopBlendTest, CameraTurnsAtPlaceStartedAndTheScreenOpensAtPlaceEnded) {
    positioner->PlayerEntered();
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(priorityAtStart, ShopBlendController::kShopPriority);
    EXPECT_FALSE(screenAtStart);
    EXPECT_FALSE(screen.ActiveSelf()) << "the hero is still walking";
    EXPECT_GT(shopCamera->Priority(), gameCamera->Priority());

    // Three seconds in all since the hero entered, enough for the walk to end and the screen to
    // open.
    engine.AdvanceSeconds(2.5f);
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_EQ(priorityAtOpen, ShopBlendController::kShopPriority);
}

TEST_F(ShopBlendTest, ClosingTheShopAlwaysGivesControlAndViewBack) {
    // A count rather than a flag: closing the shop must reach the positioner, and only once,
    // though the close begins at the shop and not at the ring.
    int positionerExited = 0;
    positioner->Exited.Add([&] { ++positionerExited; });
    positioner->PlayerEntered();
    engine.AdvanceSeconds(3);
    ASSERT_TRUE(screen.ActiveSelf());
    ASSERT_FALSE(rig.move->IsActive());

    shop->Exit();
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_TRUE(rig.move->IsActive());
    EXPECT_EQ(positionerExited, 1);
    EXPECT_EQ(shopCamera->Priority(), ShopBlendController::kIdlePriority);
    EXPECT_LT(shopCamera->Priority(), gameCamera->Priority());
}

class ObjectRotatorTest : public ::testing::Test {
protected:
    ObjectRotatorTest() {
        // Degrees of turning per frame for each pixel between the finger and the reference point.
        settings._sensivity = 0.1f;
        settings._angularDrag = 6;  // with 1/60 s frames the rate keeps 0.9 of itself each frame
        settings._forgetDistanceEase = 0.5f;
        settings._rotateAxis = {0, 1, 0};
        rotator = &scene.CreateObject("Screen").AddComponent<ObjectRotator>(
            [&](ObjectRotator& r) { r._settings = &settings; });
        rotator->ChangeObjectToRotate(&model.GetTransform());
        engine.StepFrames(1);
    }
    // Only x varies, because the tests turn the model by sideways movement alone.
    PointerEventData At(float x) {
        PointerEventData data;
        data.position = {x, 500};
        return data;
    }
    // Turns the forward vector by the model's rotation and measures its angle in the ground plane.
    // A turn of 10 degrees about the y axis gives (sin 10, 0, cos 10), which reads back as 10. The
    // result wraps at 180 degrees, so the turns in these tests are kept small.
    float Yaw() const {
        const Vector3 forward = model.GetTransform().Rotation() * Vector3{0, 0, 1};
        return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Turn");
    GameObject& model = scene.CreateObject("Model");
    RotatorSettings settings;
    ObjectRotator* rotator = nullptr;
};

TEST_F(ObjectRotatorTest, DragWithoutMovementLeavesAStillModelStill) {
    auto begin = At(300);
    // Beginning a drag only sets the reference; with no OnDrag the speed stays 0, so ten frames
    // turn nothing.
    rotator->OnBeginDrag(begin);
    engine.StepFrames(10);
    rotator->OnEndDrag(begin);
    EXPECT_NEAR(Yaw(), 0, 1e-4f);
}

TEST_F(ObjectRotatorTest, HeldFingerKeepsTurningAtADecayingRateAndLiftingStopsAtOnce) {
    // The synthetic pointer is put where the drag events say the finger is, so polled input and
    // event data agree.
    Input::Synthetic().PointerDown({300, 500});
    Input::Synthetic().PointerMove({400, 500});
    engine.StepFrames(1);
    auto begin = At(300);
    rotator->OnBeginDrag(begin);
    auto drag = At(400);
    rotator->OnDrag(drag);
    EXPECT_FLOAT_EQ(rotator->RotationSpeed(), 10) << "100 px right of the reference at 0.1 degree per px";

    engine.StepFrames(1);
    // The frame turns by the full speed first and slows it afterwards: 10 degrees, then 10 x (1 -
    // 6/60) = 9. The next frame adds those 9, which makes 19.
    EXPECT_NEAR(Yaw(), 10, 1e-3f);
    EXPECT_NEAR(rotator->RotationSpeed(), 9, 1e-3f);
    engine.StepFrames(1);
    EXPECT_NEAR(Yaw(), 19, 1e-3f);

    rotator->OnEndDrag(drag);
    const float stopped = Yaw();
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(Yaw(), stopped) << "no coasting";

    // The reference crept halfway to the finger: the next movement measures from x = 350.
    auto again = At(400);
    // Half of the 100 px is forgotten, so the speed is (400 - 350) x 0.1 = 5 and not 10.
    rotator->OnDrag(again);
    EXPECT_FLOAT_EQ(rotator->RotationSpeed(), 5);
}

TEST_F(ObjectRotatorTest, DragProductOfOneOrMoreStopsTheRateInOneFrame) {
    settings._angularDrag = 60;  // 60 x 1/60 s = 1
    auto begin = At(300);
    rotator->OnBeginDrag(begin);
    auto drag = At(350);
    rotator->OnDrag(drag);
    // The 50 px drag set 5 degrees per frame. The factor kept is 1 - 1 = 0, so the speed is gone
    // after one frame and the three that follow must add nothing.
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(rotator->RotationSpeed(), 0);
    const float turned = Yaw();
    engine.StepFrames(3);
    EXPECT_FLOAT_EQ(Yaw(), turned);
    rotator->OnEndDrag(drag);
}

TEST_F(ObjectRotatorTest, SecondDragBeginTakesTheTurningOverInsteadOfDoublingIt) {
    auto begin = At(300);
    rotator->OnBeginDrag(begin);
    auto drag = At(310);
    rotator->OnDrag(drag);
    // Begins again without an end in between, which could leave two turning routines running side
    // by side.
    rotator->OnBeginDrag(begin);
    // With no drag the speed stays constant, so one frame's turn can be compared with it directly.
    // The 10 px give 1 degree per frame; two routines would turn 2.
    settings._angularDrag = 0;
    drag = At(310);
    rotator->OnDrag(drag);
    const float before = Yaw();
    engine.StepFrames(1);
    EXPECT_NEAR(Yaw() - before, rotator->RotationSpeed(), 1e-3f) << "one routine turns, once per frame";
    rotator->OnEndDrag(drag);
    // The turning is checked a frame after the drag ends, when the routine must be gone.
    engine.StepFrames(1);
    EXPECT_FALSE(rotator->IsTurning());
}

TEST(RotatorTest, TurnsAtItsRateAboutItsOwnAxisAndAStillOneStandsStill) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Spin");
    GameObject& spinning = scene.CreateObject("Spinning");
    spinning.AddComponent<Rotator>();
    GameObject& still = scene.CreateObject("Still");
    still.AddComponent<Rotator>([](Rotator& r) { r._rotationSpeed = 0; });
    engine.AdvanceSeconds(2);
    // The object starts unrotated, so the angle to identity is the whole turn: 10 degrees in 2 s
    // is 5 per second. The tolerance of 0.2 covers about two frames at 5/60 = 0.083 degrees each.
    EXPECT_NEAR(Quaternion::Angle(spinning.GetTransform().Rotation(), Quaternion::Identity()), 10, 0.2f);
    EXPECT_FLOAT_EQ(Quaternion::Angle(still.GetTransform().Rotation(), Quaternion::Identity()), 0);
}

}  // namespace
}  // namespace bulwark
