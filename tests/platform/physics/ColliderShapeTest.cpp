/*
 * Checks the world-space shapes that colliders compute from their own fields and their object's
 * transform, and which colliders PhysicsWorld lists. The expected values come from the Transform
 * itself or from sizes worked out by hand. No physics step is run: shapes and list are asked for
 * directly after the scene is set up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

float Gap(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

// A collider under a turned, scaled parent sits where the transform puts its centre.
TEST(ColliderShape, FollowsTheWholeParentChain) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Shapes");
    GameObject& root = scene.CreateObject("Root");
    root.GetTransform().SetPosition({3, 1, -2});
    root.GetTransform().SetEulerAngles({0, 30, 10});
    // The parent's scale is the same on all axes. An uneven scale above a turned child would shear
    // the box, and no centre, axes and half sizes could then describe it exactly.
    root.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& arm = scene.CreateObject("Arm", &root);
    arm.GetTransform().SetLocalPosition({1, 0.5f, 0});
    arm.GetTransform().SetLocalEulerAngles({45, 0, 0});
    arm.GetTransform().SetLocalScale({1, 3, 0.5f});
    auto& box = arm.AddComponent<BoxCollider>([](BoxCollider& b) {
        b.center = {0.2f, 0.1f, -0.3f};
        b.size = {1, 2, 4};
    });
    const WorldShape s = box.ComputeWorldShape();
    const Transform& t = arm.GetTransform();
    EXPECT_LT(Gap(s.center, t.TransformPoint(box.center)), 1e-4f);
    EXPECT_LT(Gap(s.axes[1], t.Up()), 1e-5f);
    EXPECT_LT(Gap(s.halfSize, {1, 6, 2}), 1e-4f);  // size * lossy scale (2, 6, 1) / 2
    // A box corner lies on the transformed corner of the local box.
    const Vector3 corner = s.center + s.axes[0] * s.halfSize.x + s.axes[1] * s.halfSize.y + s.axes[2] * s.halfSize.z;
    // The local half size is (0.5, 1, 2). Reaching the same corner from the world shape needs all
    // three axes and half sizes to agree, including the two axes not checked above.
    EXPECT_LT(Gap(corner, t.TransformPoint(box.center + Vector3{0.5f, 1, 2})), 1e-4f);
}

struct ScaleCase {
    std::string name;
    Vector3 scale;
    // The capsule's long axis: 0 is x, 1 is y and 2 is z.
    int direction;
    float radius, halfSegment;  // of the capsule (radius 0.5, height 3) in world units
};

TEST(ColliderShape, CapsuleAndSphereFollowTheScale) {
    // The radius follows the larger scale across the axis, and the half segment is half the scaled
    // height less the radius, never below zero. Stretched by 2 along its axis: 3 * 2 / 2 - 0.5 =
    // 2.5. Widened by 3: the radius is 1.5 and 1.5 - 1.5 leaves 0.
    const std::vector<ScaleCase> cases = {
        {"unscaled, upright", {1, 1, 1}, 1, 0.5f, 1.0f},
        {"stretched along its axis", {1, 2, 1}, 1, 0.5f, 2.5f},
        {"widened across", {3, 1, 1}, 1, 1.5f, 0.0f},  // no longer than it is wide: a sphere
        {"lying along x", {2, 1, 1}, 0, 0.5f, 2.5f},
        {"lying along z, mirrored", {1, 1, -2}, 2, 0.5f, 2.5f},
    };
    for (const ScaleCase& c : cases) {
        Engine engine;
        Scene& scene = engine.LoadEmptyScene("Scale");
        GameObject& go = scene.CreateObject("Worm");
        go.GetTransform().SetLocalScale(c.scale);
        auto& capsule = go.AddComponent<CapsuleCollider>([&](CapsuleCollider& k) {
            k.radius = 0.5f;
            k.height = 3;
            k.direction = c.direction;
        });
        const WorldShape s = capsule.ComputeWorldShape();
        EXPECT_NEAR(s.radius, c.radius, 1e-5f) << c.name;
        EXPECT_NEAR(Gap(s.p0, s.p1) / 2, c.halfSegment, 1e-5f) << c.name;
        const Vector3 axis{c.direction == 0 ? 1.0f : 0.0f, c.direction == 1 ? 1.0f : 0.0f, c.direction == 2 ? 1.0f : 0.0f};
        // Without a segment both ends coincide and there is no direction to compare.
        if (c.halfSegment > 0) {
            // The absolute value accepts the ends in either order, as a mirrored scale may swap
            // them.
            EXPECT_NEAR(std::fabs(Vector3::Dot((s.p1 - s.p0).Normalized(), axis)), 1, 1e-5f) << c.name;
        }
        auto& sphere = go.AddComponent<SphereCollider>([](SphereCollider& k) { k.radius = 0.5f; });
        // A sphere stays round under uneven scale by taking the largest factor, sign ignored: (1,
        // 1, -2) turns radius 0.5 into 1.
        const float largest = std::max({std::fabs(c.scale.x), std::fabs(c.scale.y), std::fabs(c.scale.z)});
        EXPECT_NEAR(sphere.ComputeWorldShape().radius, 0.5f * largest, 1e-5f) << c.name;
    }
}

TEST(ColliderShape, TheWorldListsEnabledCollidersWithTheirShapes) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("List");
    MakeBox(scene, "Wall", {4, 0, 0}, {1, 2, 3}, false);
    // Zone is left out because its object is inactive, Rock because its collider alone is
    // disabled.
    MakeSphere(scene, "Zone", {0, 0, 0}, 2, true).SetActive(false);
    GameObject& rock = MakeSphere(scene, "Rock", {0, 0, 9}, 1, false);
    rock.GetComponent<Collider>()->SetEnabled(false);
    std::vector<std::string> seen;
    engine.System<PhysicsWorld>().ForEachCollider([&](Collider& c, const WorldShape& s) {
        seen.push_back(c.Name());
        const Bounds b = s.ComputeBounds();
        // The bounds are those of Wall, so any other collider passed to the callback would fail
        // here as well as in the list of names.
        EXPECT_LT(Gap(b.min, {3.5f, -1, -1.5f}), 1e-5f);
        EXPECT_LT(Gap(b.max, {4.5f, 1, 1.5f}), 1e-5f);
    });
    EXPECT_EQ(seen, std::vector<std::string>{"Wall"});
}

}  // namespace
}  // namespace bulwark
