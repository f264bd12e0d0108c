/*
 * Checks how a camera brain picks a virtual camera and moves the real camera to its view, frame by
 * frame. Each test builds a BrainScene, changes priorities, activity or targets, steps the engine
 * and then reads the camera's position and lens. Changes show only after a step, so the order of
 * change, step and check matters. The views sit at x = 0 and x = 10, which lets CameraX tell how
 * far a blend has come.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bulwark {
namespace {

// A main camera with a brain blending over one second, and two virtual cameras ten units apart.
struct BrainScene {
    // Game starts at priority 10 and Shop at 0, so the game view wins the first frame until a test
    // raises the shop.
    BrainScene() {
        GameObject& cam = scene.CreateObject("Main Camera");
        camera = &cam.AddComponent<Camera>();
        brain = &cam.AddComponent<CameraBrain>([](CameraBrain& b) { b.defaultBlend = 1; });
        game = &AddVirtual("Game", {0, 0, 0}, 10, 60);
        shop = &AddVirtual("Shop", {10, 0, 0}, 0, 40);
    }
    VirtualCamera& AddVirtual(const char* name, Vector3 at, int priority, float fov) {
        GameObject& obj = scene.CreateObject(name);
        obj.GetTransform().SetPosition(at);
        return obj.AddComponent<VirtualCamera>([&](VirtualCamera& v) {
            v.priority = priority;
            v.fieldOfView = fov;
        });
    }
    float CameraX() const { return camera->GetTransform().Position().x; }

    // Members are initialised in the order they are declared, so the engine must stay above the
    // scene that it loads.
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Brain");
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* game = nullptr;
    VirtualCamera* shop = nullptr;
};

TEST(CameraBrain, CutsToTheFirstViewAndBlendsToAHigherPriority) {
    BrainScene s;
    // Starting far from both views shows that the brain itself moved the camera to 0.
    s.camera->GetTransform().SetPosition({-50, 0, 0});
    s.engine.StepFrames(1);
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.game);
    EXPECT_FLOAT_EQ(s.CameraX(), 0) << "the first view is cut to";
    EXPECT_FALSE(s.brain->IsBlending());

    s.shop->SetPriority(12);
    s.engine.StepFrames(1);
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.shop);
    EXPECT_TRUE(s.brain->IsBlending());
    EXPECT_FLOAT_EQ(s.CameraX(), 0) << "the blend starts from the old view";

    s.engine.AdvanceSeconds(0.5f);
    // An even ease passes the middle at half time: x = 5 between 0 and 10, and a field of view of
    // 50 between 60 and 40.
    EXPECT_NEAR(s.CameraX(), 5, 0.01f) << "half way at half the blend time (eased in and out)";
    EXPECT_NEAR(s.camera->fieldOfView, 50, 0.01f);
    s.engine.AdvanceSeconds(0.25f);
    // A steady blend would be at exactly 7.5 after 0.75 seconds; being past it proves the easing.
    EXPECT_GT(s.CameraX(), 7.5f) << "eases out towards the end";

    s.engine.AdvanceSeconds(0.25f);
    EXPECT_FLOAT_EQ(s.CameraX(), 10);
    EXPECT_FLOAT_EQ(s.camera->fieldOfView, 40);
    EXPECT_FALSE(s.brain->IsBlending());

    // Back to the game view when the shop drops below it again.
    s.shop->SetPriority(0);
    s.engine.AdvanceSeconds(1.0f);
    // The frame that notices a new view still shows the old one, so one more frame is added to let
    // the full second run out.
    s.engine.StepFrames(1);
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.game);
    EXPECT_FLOAT_EQ(s.CameraX(), 0);
}

TEST(CameraBrain, AnInterruptedBlendStartsFromWhatIsShown) {
    BrainScene s;
    s.engine.StepFrames(1);
    s.shop->SetPriority(12);
    s.engine.StepFrames(1);
    s.engine.AdvanceSeconds(0.5f);
    const float shown = s.CameraX();
    s.shop->SetPriority(0);
    s.engine.StepFrames(1);
    // Restarting from the shop's own view would jump to 10 instead of staying where the first
    // blend had got to.
    EXPECT_NEAR(s.CameraX(), shown, 1e-4f);
    s.engine.AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(s.CameraX(), 0);
}

TEST(CameraBrain, TiesGoToTheLastEnabledAndZeroBlendCuts) {
    BrainScene s;
    s.brain->defaultBlend = 0;
    s.engine.StepFrames(1);
    s.shop->SetPriority(10);
    s.engine.StepFrames(1);
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.shop) << "the shop was enabled after the game view";
    EXPECT_FLOAT_EQ(s.CameraX(), 10) << "no blend time: a cut";

    // Switching the object off and on makes the game view the latest enabled, which wins the tie
    // at priority 10.
    s.game->GetGameObject().SetActive(false);
    s.game->GetGameObject().SetActive(true);
    s.engine.StepFrames(1);
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.game);
    EXPECT_FLOAT_EQ(s.CameraX(), 0);
}

TEST(CameraBrain, BlendsInRealTimeOnlyWhenAsked) {
    BrainScene s;
    s.engine.StepFrames(1);
    Time::SetTimeScale(0);
    s.shop->SetPriority(12);
    // Two real seconds are twice the blend time, so only the stopped time scale can hold the
    // camera at 0.
    s.engine.AdvanceRealSeconds(2.0f);
    EXPECT_FLOAT_EQ(s.CameraX(), 0) << "a paused game holds the blend";

    s.brain->ignoreTimeScale = true;
    s.engine.AdvanceRealSeconds(1.0f);
    EXPECT_FLOAT_EQ(s.CameraX(), 10);
}

TEST(VirtualCamera, FollowsAndLooksAtItsTargets) {
    BrainScene s;
    GameObject& hero = s.scene.CreateObject("Hero");
    s.game->follow = &hero;
    s.game->followOffset = {0, 10, -10};
    s.game->lookAt = &hero;
    hero.GetTransform().SetPosition({3, 0, 4});
    s.engine.StepFrames(1);
    // The hero's (3, 0, 4) plus the offset (0, 10, -10) gives (3, 10, -6).
    EXPECT_EQ(s.camera->GetTransform().Position(), Vector3(3, 10, -6));
    const Vector3 centre = s.camera->WorldToViewportPoint(hero.GetTransform().Position());
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);

    Destroy(hero);
    s.engine.StepFrames(2);
    // Treating the lost target as the origin would give (0, 10, -10) instead.
    EXPECT_EQ(s.camera->GetTransform().Position(), Vector3(3, 10, -6)) << "a gone target leaves the view in place";
}

}  // namespace
}  // namespace bulwark
