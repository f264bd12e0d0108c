/*
 * Bakes navmeshes from small scenes of ground and obstacle colliders and probes single points to
 * learn where an agent may stand. The NavMesh calls take no engine, so a test makes its Engine and
 * scene first, adds colliders, bakes and only then samples. A bake sees the colliders present when
 * it runs, so geometry has to exist before the bake, though not before the surface component. The
 * failure tests bake a good mesh first, then spoil the settings or the geometry and check that the
 * error names the cause and the good mesh still answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/DetourNavBackend.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/NavTestScene.h"

namespace bulwark {
namespace {

// The backend owns Detour's query, crowd and filter: a copy would free them twice.
static_assert(!std::is_copy_constructible_v<DetourNavBackend> && !std::is_copy_assignable_v<DetourNavBackend>);
static_assert(!std::is_copy_constructible_v<NavBackend>);

using test::AddGround;
using test::AddObstacle;
using test::AddSurfaceAndBake;
using test::kNavObstacleLayer;

// A point counts when the mesh lies within 0.2 of it, so points meant to be off the mesh must lie
// at least that far from its edge.
bool OnMesh(const Vector3& p) { return NavMesh::SamplePosition(p, 0.2f).has_value(); }

TEST(NavMeshBake, FloorIsWalkableAtItsHeightAndObstaclesKeepAnAgentRadiusClear) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bake");
    AddGround(scene, {0, -0.5f, 0}, {20, 1, 20});
    AddObstacle(scene, {0, 1, 0}, {2, 2, 2});  // x and z from -1 to 1
    // The status is asserted rather than expected: with no mesh at all, the EXPECT_FALSE probes
    // below would pass without proving anything.
    ASSERT_EQ(AddSurfaceAndBake(scene).BuildNavMesh(), NavStatus::Ok);

    auto open = NavMesh::SamplePosition({5, 0, 5}, 0.2f);
    ASSERT_TRUE(open);
    EXPECT_NEAR(open->y, 0.0f, 1e-4f);
    EXPECT_FALSE(OnMesh({0, 0, 0}));      // inside the obstacle
    // The face is at x = 1 and the radius pushes the mesh back to about 1.5. From 1.3 the 0.2
    // reach just falls short of it, while 1.8 is well clear.
    EXPECT_FALSE(OnMesh({1.3f, 0, 0}));   // within the 0.5 agent radius of its face
    EXPECT_TRUE(OnMesh({1.8f, 0, 0}));
    // The floor ends at x = 10, so the mesh ends near 9.5; the probe reaches back only to 9.6.
    EXPECT_FALSE(OnMesh({9.8f, 0, 0}));   // within the radius of the floor's edge
}

TEST(NavMeshBake, RaisedGroundIsWalkableOnTopAndNotUnderneath) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bake");
    AddGround(scene, {0, -0.5f, 0}, {20, 1, 20});
    AddGround(scene, {5, 1, 5}, {6, 2, 6}, "Platform");  // top at y = 2
    ASSERT_EQ(AddSurfaceAndBake(scene).BuildNavMesh(), NavStatus::Ok);

    auto top = NavMesh::SamplePosition({5, 2, 5}, 0.3f);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 2.0f, 1e-4f);
    // The platform fills y from 0 to 2 over this point. The probe is at floor height, too far
    // below the top to be answered by it.
    EXPECT_FALSE(OnMesh({5, 0, 5}));
}

// The baker sees surfaces; the floor inside a box taller than an agent (under its roof) must not
// be left walkable, whether the box is an obstacle or raised ground.
TEST(NavMeshBake, TallSolidsAreNotHollow) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bake");
    AddGround(scene, {0, -0.5f, 0}, {30, 1, 30});
    AddObstacle(scene, {-6, 2.25f, 0}, {4, 4.5f, 4}, "House");  // x from -8 to -4
    AddGround(scene, {6, 2.5f, 0}, {4, 5, 4}, "Tower");           // top at y = 5
    ASSERT_EQ(AddSurfaceAndBake(scene).BuildNavMesh(), NavStatus::Ok);

    EXPECT_FALSE(OnMesh({-6, 0, 0}));
    EXPECT_FALSE(OnMesh({6, 0, 0}));
    EXPECT_TRUE(OnMesh({6, 5, 0}));
    // The wall is 2 from the centre and the agent radius adds 0.5, so the nearest walkable point
    // is about 2.5 away. The check for 2.4 leaves 0.1 of tolerance.
    auto wall = engine.System<NavigationSystem>().FindDestination({-6, 0, 0}, 2.0f);
    ASSERT_TRUE(wall);
    EXPECT_GE(Vector3::Distance(*wall, {-6, 0, 0}), 2.4f) << "a building's centre leads to the mesh at its wall";
}

// Only static solid colliders of the listed layers shape the mesh.
TEST(NavMeshBake, WhichCollidersBlock) {
    struct Case {
        const char* what;
        int layer;
        bool trigger;
        bool rigidbody;
        bool agent;
        bool blocks;
    };
    // Each row after the first changes one property of the blocking box, so a wrong result points
    // at the rule for that property.
    const Case cases[] = {
        {"a solid box on an obstacle layer", kNavObstacleLayer, false, false, false, true},
        {"a trigger", kNavObstacleLayer, true, false, false, false},
        {"a box with a rigid body", kNavObstacleLayer, false, true, false, false},
        {"a navigation agent's own collider", kNavObstacleLayer, false, false, true, false},
        {"a box on a layer the surface does not list", 12, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Scene& scene = engine.LoadEmptyScene("Bake");
        AddGround(scene, {0, -0.5f, 0}, {20, 1, 20});
        GameObject& box = AddObstacle(scene, {0, 1, 0}, {2, 2, 2});
        box.SetLayer(c.layer);
        box.GetComponent<BoxCollider>()->isTrigger = c.trigger;
        // A kinematic body is not driven by forces, yet merely having a Rigidbody must keep the
        // box out of the bake.
        if (c.rigidbody) box.AddComponent<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
        if (c.agent) box.AddComponent<NavMeshAgent>();
        ASSERT_EQ(AddSurfaceAndBake(scene).BuildNavMesh(), NavStatus::Ok);
        EXPECT_EQ(OnMesh({0, 0, 0}), !c.blocks);
    }
}

TEST(NavMeshBake, RoundAndTurnedObstaclesBlockTheirWholeFootprint) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bake");
    AddGround(scene, {0, -0.5f, 0}, {30, 1, 30});
    GameObject& pillar = scene.CreateObject("Pillar");
    pillar.SetLayer(kNavObstacleLayer);
    pillar.GetTransform().SetPosition({-6, 1, 0});
    // Height is twice the radius, so this capsule is a ball that touches the floor at one point.
    // The probe 0.9 from its axis checks that the full radius blocks, not just the point of
    // contact.
    pillar.AddComponent<CapsuleCollider>([](CapsuleCollider& c) { c.radius = 1; c.height = 2; });
    GameObject& rock = scene.CreateObject("Rock");
    rock.SetLayer(kNavObstacleLayer);
    // The centre is at floor height, so the sphere is half sunk and its widest circle, radius 1.5,
    // lies on the floor. With the agent radius the mesh starts about 2 away, short of the probe at
    // 2.6.
    rock.GetTransform().SetPosition({6, 0, 0});
    rock.AddComponent<SphereCollider>([](SphereCollider& s) { s.radius = 1.5f; });
    GameObject& wall = AddObstacle(scene, {0, 1, 6}, {8, 2, 0.5f});
    wall.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    ASSERT_EQ(AddSurfaceAndBake(scene).BuildNavMesh(), NavStatus::Ok);

    EXPECT_FALSE(OnMesh({-6, 0, 0.9f}));
    EXPECT_TRUE(OnMesh({-6, 0, 2.2f}));
    EXPECT_FALSE(OnMesh({6, 0, 1.4f}));
    EXPECT_TRUE(OnMesh({6, 0, 2.6f}));
    // The turned wall runs from (-2.8, 8.8) to (2.8, 3.2) in x, z.
    EXPECT_FALSE(OnMesh({-2, 0, 8}));
    // Both blocked probes lie on the wall's centre line, where x + z = 6.
    EXPECT_FALSE(OnMesh({2, 0, 4}));
    // These two points mirror the blocked ones and would be blocked if the wall turned the other
    // way. They also lie inside the turned wall's axis-aligned bounds, so a baker that used the
    // bounds instead of the turned box would fail here.
    EXPECT_TRUE(OnMesh({2, 0, 8}));
    EXPECT_TRUE(OnMesh({-2, 0, 4}));
}

TEST(NavMeshBake, BadSettingsOrNoGroundFailWithAReasonAndKeepTheOldMesh) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bake");
    AddGround(scene, {0, -0.5f, 0}, {20, 1, 20});
    NavMeshSurface& surface = AddSurfaceAndBake(scene);
    ASSERT_TRUE(OnMesh({0, 0, 0}));
    NavigationSystem& nav = engine.System<NavigationSystem>();

    LogCapture log;
    surface.settings.cellSize = 0;
    EXPECT_EQ(surface.BuildNavMesh(), NavStatus::InvalidParam);
    EXPECT_NE(nav.LastBakeError().find("cellSize"), std::string::npos) << nav.LastBakeError();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cellSize"));

    // Back to the defaults, so that the next failure can come only from the empty layer mask.
    surface.settings = {};
    // With no bit set no collider counts as ground, although the floor is still in the scene.
    surface.groundLayers = 0;
    EXPECT_EQ(surface.BuildNavMesh(), NavStatus::InvalidParam);
    EXPECT_NE(nav.LastBakeError().find("no ground"), std::string::npos) << nav.LastBakeError();
    // Two bakes have failed by now, and the mesh from the first one still answers.
    EXPECT_TRUE(OnMesh({0, 0, 0}));
}

// Geometry that would overflow Recast's grid or ask for gigabytes fails the bake with a reason
// before Recast sees it, and keeps the old mesh.
TEST(NavMeshBake, HugeOrNonFiniteGeometryFailsBeforeRecast) {
    struct Case {
        const char* what;
        Vector3 size;
        const char* reason;
    };
    // The first three rows fail on their extent. The last lies within the world's limits and fails
    // on the number of grid cells it would need, hence the other message.
    const Case cases[] = {
        {"scale at the int limit", {2147483647.0f, 1, 20}, "outside the world"},
        {"ground of 1e30", {1e30f, 1, 1e30f}, "outside the world"},
        {"infinite ground", {INFINITY, 1, 20}, "outside the world"},
        {"a million units of ground", {4000, 1, 4000}, "the navmesh grid would be"},
    };
    for (const Case& c : cases) {
        Engine engine;
        Scene& scene = engine.LoadEmptyScene("Bake");
        AddGround(scene, {0, -0.5f, 0}, {20, 1, 20});
        NavMeshSurface& surface = AddSurfaceAndBake(scene);
        ASSERT_TRUE(OnMesh({0, 0, 0}));
        // Added only after a good bake, so that there is an old mesh for the failed bake to keep.
        AddGround(scene, {0, -2, 0}, c.size, "Huge");
        LogCapture log;
        EXPECT_EQ(surface.BuildNavMesh(), NavStatus::InvalidParam) << c.what;
        EXPECT_NE(engine.System<NavigationSystem>().LastBakeError().find(c.reason), std::string::npos)
            << c.what << ": " << engine.System<NavigationSystem>().LastBakeError();
        EXPECT_TRUE(OnMesh({0, 0, 0})) << c.what;
    }
}

TEST(NavMeshBake, AnEnabledSurfaceBakesWhenTheMeshIsFirstNeeded) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bake");
    GameObject& walker = scene.CreateObject("Walker");
    auto& agent = walker.AddComponent<NavMeshAgent>();
    scene.CreateObject("NavMesh").AddComponent<NavMeshSurface>();
    // Ground made after the surface still counts: nothing is baked yet.
    AddGround(scene, {0, -0.5f, 0}, {20, 1, 20});
    NavigationSystem& nav = engine.System<NavigationSystem>();
    // Before the first frame both questions must answer no; asking them does not start the bake.
    EXPECT_FALSE(nav.HasNavMesh());
    EXPECT_FALSE(agent.IsOnNavMesh());

    // One frame is enough to bake and to put the agent, which was made before the surface, on the
    // new mesh.
    engine.StepFrames(1);
    EXPECT_TRUE(nav.HasNavMesh());
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({5, 0, 0}));
}

TEST(NavMeshBake, SamplePositionHonoursTheDistance) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bake");
    AddGround(scene, {0, -0.5f, 0}, {20, 1, 20});
    AddSurfaceAndBake(scene);
    // The floor is 1.5 below the point: a distance of 2 reaches it and a distance of 1 does not.
    auto near = NavMesh::SamplePosition({0, 1.5f, 0}, 2.0f);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->y, 0.0f, 1e-4f);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 1.5f, 0}, 1.0f));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, -1.0f));
    // Comparisons with NaN are false, so a plain test for a negative distance would let this one
    // through.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, std::nanf("")));
}

}  // namespace
}  // namespace bulwark
