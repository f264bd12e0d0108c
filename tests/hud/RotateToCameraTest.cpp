/*
 * Checks how a sign turns in relation to the camera. A table drives the static clamp, and a small
 * rig with its own engine, scene, camera and sign drives the turning modes. The rig steps one
 * frame while it is built, so a test sees the sign already turned and then moves the camera to see
 * whether it follows.
 */
#include <gtest/gtest.h>

#include "hud/RotateToCamera.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

// Angles are in degrees from 0 to 360, so a small turn the other way is written as a large number.
struct ClampCase {
    float angle, limit, expected;
};

TEST(RotateToCameraTest, ClampAngleHoldsEachAngleWithinItsLimit) {
    // The limit holds on both sides of zero: 300 is 60 degrees the other way, so a limit of 20
    // brings it to 360 - 20 = 340, while 350 is 10 degrees away and stays. Exactly 180 belongs to
    // neither side and comes back unchanged even under a limit of 20.
    for (const ClampCase& c : {ClampCase{30, 360, 30}, ClampCase{300, 360, 300}, ClampCase{30, 20, 20},
                               ClampCase{300, 20, 340}, ClampCase{350, 20, 350}, ClampCase{10, 20, 10},
                               ClampCase{180, 20, 180}, ClampCase{0, 0, 0}}) {
        EXPECT_FLOAT_EQ(RotateToCamera::ClampAngle(c.angle, c.limit), c.expected)
            << "angle " << c.angle << ", limit " << c.limit;
    }
}

// A sign at the origin and a camera 10 units east of it.
struct CameraRig {
    explicit CameraRig(RotateFrequencyMode mode, RotateDirectionMode direction = RotateDirectionMode::AtCamera) {
        camera = &scene.CreateObject("Camera");
        camera->GetTransform().SetPosition({10, 0, 0});
        camera->AddComponent<Camera>();
        // The modes are set in the initializer, before the first frame, because AtStart makes its
        // one turn then.
        rotate = &scene.CreateObject("Sign").AddComponent<RotateToCamera>([&](RotateToCamera& r) {
            r._frequencyMode = mode;
            r._directionMode = direction;
        });
        engine.StepFrames(1);
    }
    Vector3 Facing() const { return rotate->GetTransform().Forward(); }

    Engine engine;
    // Initialized from the engine, so it must stay declared after it.
    Scene& scene = engine.LoadEmptyScene("Signs");
    GameObject* camera = nullptr;
    RotateToCamera* rotate = nullptr;
};

TEST(RotateToCameraTest, FacesTheCameraEachFrameOrAwayFromIt) {
    CameraRig at(RotateFrequencyMode::EachFrame);
    EXPECT_NEAR(at.Facing().x, 1, 1e-4f);
    // From the origin the camera now lies along z, so the facing must swing from x to z within one
    // frame.
    at.camera->GetTransform().SetPosition({0, 0, 10});
    at.engine.StepFrames(1);
    EXPECT_NEAR(at.Facing().z, 1, 1e-4f);

    CameraRig away(RotateFrequencyMode::EachFrame, RotateDirectionMode::FromCamera);
    EXPECT_NEAR(away.Facing().x, -1, 1e-4f);
}

TEST(RotateToCameraTest, AtStartTurnsOnceAndNeverAgain) {
    CameraRig rig(RotateFrequencyMode::AtStart);
    EXPECT_NEAR(rig.Facing().x, 1, 1e-4f);
    // The turn was made in the rig's own frame, after which the component disabled itself; that is
    // why three more frames leave the sign facing x.
    EXPECT_FALSE(rig.rotate->Enabled());
    rig.camera->GetTransform().SetPosition({0, 0, 10});
    rig.engine.StepFrames(3);
    EXPECT_NEAR(rig.Facing().x, 1, 1e-4f);
}

}  // namespace
}  // namespace bulwark
