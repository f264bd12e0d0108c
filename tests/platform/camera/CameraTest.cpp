#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/ui/ScreenSystem.h"

namespace bulwark {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraScene {
    CameraScene() {
        engine.System<ScreenSystem>().SetResolution(1000, 2000);
        GameObject& obj = scene.CreateObject("Main Camera");
        obj.SetTag("MainCamera");
        camera = &obj.AddComponent<Camera>([](Camera& c) { c.fieldOfView = 90; });
    }
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Cam");
    Camera* camera = nullptr;
};

TEST(Camera, WorldToViewportPointInFrontAndBehind) {
    CameraScene s;
    // fov 90: the view's half-height at depth d is d; aspect 0.5: its half-width is d / 2.
    struct Case {
        Vector3 world, viewport;
    };
    const std::vector<Case> cases = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, 10, 10}, {0.5f, 1, 10}},       // top edge
        {{-5, -10, 10}, {0, 0, 10}},        // bottom-left corner
        {{2.5f, 0, 5}, {1, 0.5f, 5}},       // right edge, nearer
        {{0, 0, -4}, {0.5f, 0.5f, -4}},     // straight behind
        {{1, 2, -4}, {0.25f, 0.25f, -4}},   // behind, up-right: mirrored to down-left
    };
    for (const Case& c : cases) ExpectNear(s.camera->WorldToViewportPoint(c.world), c.viewport);

    ExpectNear(s.camera->WorldToScreenPoint({0, 10, 10}), {500, 2000, 10});
}

// The view is kept between projections: every change that moves the picture must show in the
// next projection, whether it moves the camera, its parent, its lens or the screen.
TEST(Camera, TheKeptViewFollowsEveryChangeToTheCameraItsParentAndTheScreen) {
    CameraScene s;
    GameObject& rig = s.scene.CreateObject("Rig");
    s.camera->GetGameObject().SetParent(&rig);
    const Vector3 point{1, 2, 10};
    struct Case {
        const char* change;
        std::function<void()> apply;
        float depth;  // of the point after the change
    };
    const std::vector<Case> cases = {
        {"camera moved", [&] { s.camera->GetTransform().SetPosition({1, 2, 0}); }, 10},
        {"parent moved", [&] { rig.GetTransform().SetPosition({0, 0, 5}); }, 5},
        {"camera turned", [&] { s.camera->GetTransform().SetRotation(Quaternion::Euler({0, 180, 0})); }, -5},
        {"parent turned", [&] { rig.GetTransform().SetRotation(Quaternion::Euler({0, 180, 0})); }, 5},
        {"field of view", [&] { s.camera->fieldOfView = 60; }, 5},
        {"screen resized", [&] { s.engine.System<ScreenSystem>().SetResolution(2000, 1000); }, 5},
    };
    for (const Case& c : cases) {
        (void)s.camera->WorldToViewportPoint(point);  // the view before the change is kept
        c.apply();
        SCOPED_TRACE(c.change);
        const CameraView& view = s.camera->View();
        // Worked out afresh from the camera's placement as it is now.
        const Transform& t = s.camera->GetTransform();
        const Vector3 local = Quaternion::Inverse(t.Rotation()) * (point - t.Position());
        const float h = std::tan(s.camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
        const Vector3 fresh{0.5f + 0.5f * local.x / (local.z * h * s.camera->Aspect()), 0.5f + 0.5f * local.y / (local.z * h),
                            local.z};
        ExpectNear(s.camera->WorldToViewportPoint(point), fresh);
        ExpectNear(view.WorldToViewportPoint(point), fresh);
        EXPECT_NEAR(local.z, c.depth, 1e-4f);
        ExpectNear(view.facing * Vector3::Forward(), t.Forward());
    }
}

TEST(Camera, FollowsItsTransform) {
    CameraScene s;
    Transform& t = s.camera->GetTransform();
    t.SetPosition({10, 0, 0});
    t.SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +x
    ExpectNear(s.camera->WorldToViewportPoint({20, 0, 0}), {0.5f, 0.5f, 10});
    EXPECT_LT(s.camera->WorldToViewportPoint({0, 0, 0}).z, 0);

    const Ray centre = s.camera->ScreenPointToRay({500, 1000});
    ExpectNear(centre.direction, {1, 0, 0});
    EXPECT_NEAR(Vector3::Distance(centre.origin, {10, 0, 0}), s.camera->nearClipPlane, 1e-4f);

    // A screen point's ray passes through the world points that project onto it.
    const Vector3 world{25, 3, -4};
    const Vector3 screen = s.camera->WorldToScreenPoint(world);
    const Ray ray = s.camera->ScreenPointToRay({screen.x, screen.y});
    const Vector3 toPoint = world - ray.origin;
    const Vector3 closest = ray.GetPoint(Vector3::Dot(toPoint, ray.direction));
    EXPECT_LT(Vector3::Distance(closest, world), 1e-3f);
    ExpectNear(s.camera->ScreenToWorldPoint(screen), world, 1e-3f);
}

TEST(Camera, MainIsTheTaggedOneElseTheFirstEnabled) {
    CameraScene s;
    GameObject& other = s.scene.CreateObject("Other");
    auto& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), s.camera);
    s.camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace bulwark
