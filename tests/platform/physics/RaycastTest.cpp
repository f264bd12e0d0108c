/*
 * Checks ray and overlap queries against hand-worked distances, and then against a brute-force
 * search. The RaycastScene fixture places three shapes whose surfaces fall on round numbers, and
 * its tests add further colliders in front of or between them. Queries answer from the poses of
 * the last physics step or sync, so a test that moves or turns a collider has to step or sync
 * before it expects the new pose. The last test builds a random crowd of its own and compares
 * Physics::Raycast with RaycastShape run on each collider.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/ShapeRaycast.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

// Used as the ray length when the ray should have no end.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct RayCase {
    std::string name;
    Vector3 origin, direction;
    float maxDistance;
    std::int32_t mask;
    std::optional<float> distance;  // none: no hit
    // Compared only when a hit is expected, so cases that miss leave it empty.
    Vector3 normal;
};

// Runs each case and checks that the parts of a hit agree with each other, not only with the
// table. It returns void because gtest's ASSERT macros need that.
void Check(const std::vector<RayCase>& cases) {
    for (const RayCase& c : cases) {
        auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask);
        // Once this passes, the hit and the expected distance are both present or both absent, so
        // one test of hit covers both dereferences below. A mismatch leaves Check, and the cases
        // after it are not run.
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.name;
        if (!hit) continue;
        EXPECT_TRUE(Finite(hit->point) && Finite(hit->normal) && std::isfinite(hit->distance)) << c.name;
        EXPECT_NEAR(hit->distance, *c.distance, 1e-4f) << c.name;
        EXPECT_NEAR((hit->normal - c.normal).Magnitude(), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(hit->normal.Magnitude(), 1.0f, 1e-5f) << c.name;
        // The distance is in world units and not in multiples of the direction, so the direction
        // is normalized before the point is rebuilt. With direction {10, 0, 0} and distance 4 from
        // x = -5 the point is x = -1.
        const Vector3 along = c.origin + c.direction.Normalized() * hit->distance;
        EXPECT_NEAR((hit->point - along).Magnitude(), 0.0f, 1e-4f) << c.name;
    }
}

// A unit box at the origin, a capsule (radius 0.5, height 3, upright) at x = 10 and a sphere
// (radius 1) at z = 10, each alone on its layer.
class RaycastScene : public ::testing::Test {
protected:
    // Size 2 puts the box faces at -1 and 1, so a ray from x = -5 along x travels 4 to reach it.
    // The capsule's near side is at x = 9.5, and its caps are centred at y = -1 and 1 and end at
    // -1.5 and 1.5.
    void SetUp() override {
        MakeBox(scene, "Box", {0, 0, 0}, {2, 2, 2}, false, 1);
        MakeCapsule(scene, "Capsule", {10, 0, 0}, 0.5f, 3, false, 2);
        MakeSphere(scene, "Sphere", {0, 0, 10}, 1, false, 3);
        StepPhysics(engine);
    }
    Engine engine;
    // Members are initialized in the order they are declared, so engine has to stand above this
    // line.
    Scene& scene = engine.LoadEmptyScene("Rays");
};

// A shape that holds the origin is passed over, and the ray goes on to what lies beyond: from the
// box centre the capsule is hit at 9.5, but with length 5 nothing is. Starting exactly on a face
// counts as a hit at distance 0 when going in and as a miss when going out. A direction that is
// zero, too small or not finite gives no hit and no error.
TEST_F(RaycastScene, DocumentedAnswers) {
    const std::int32_t all = Physics::AllLayers;
    // Touching counts as a hit: at z = 0.5 the ray is tangent to the capsule at x = 10, so the
    // distance is 5 and the normal points along z, while z = 0.5001 misses. Several misses use
    // length 8 because an endless ray would go on past the box to the capsule. The 0.01 long
    // direction with length 4.5 must still reach the box at 4.
    Check({
        {"straight at the box", {-5, 0, 0}, {1, 0, 0}, kInf, all, 4.0f, {-1, 0, 0}},
        {"starts inside the box: the box is not hit", {0, 0, 0}, {1, 0, 0}, 5, all, std::nullopt, {}},
        {"starts inside the box, hits the capsule beyond", {0, 0, 0}, {1, 0, 0}, kInf, all, 9.5f, {-1, 0, 0}},
        {"starts inside the sphere", {0, 0, 10}, {0, 1, 0}, kInf, all, std::nullopt, {}},
        {"starts inside the capsule", {10, 1, 0}, {0, 0, 1}, kInf, all, std::nullopt, {}},
        {"starts on the box face, going in", {-1, 0, 0}, {1, 0, 0}, 0.5f, all, 0.0f, {-1, 0, 0}},
        {"starts on the box face, going out", {-1, 0, 0}, {-1, 0, 0}, kInf, all, std::nullopt, {}},
        {"grazes the capsule side", {5, 0, 0.5f}, {1, 0, 0}, kInf, all, 5.0f, {0, 0, 1}},
        {"passes just by the capsule side", {5, 0, 0.5001f}, {1, 0, 0}, kInf, all, std::nullopt, {}},
        {"grazes the capsule top cap", {5, 1.5f, 0}, {1, 0, 0}, kInf, all, 5.0f, {0, 1, 0}},
        {"in the plane of the box top face", {-5, 1, 0}, {1, 0, 0}, kInf, all, 4.0f, {-1, 0, 0}},
        {"just above the box top face", {-5, 1.0001f, 0}, {1, 0, 0}, 8, all, std::nullopt, {}},
        {"parallel to a face, inside its slab", {-5, 0.5f, 0.5f}, {1, 0, 0}, kInf, all, 4.0f, {-1, 0, 0}},
        {"mask without the box's layer", {-5, 0, 0}, {1, 0, 0}, 8, ~(1 << 1), std::nullopt, {}},
        {"mask of the box's layer only", {-5, 0, 0}, {1, 0, 0}, kInf, 1 << 1, 4.0f, {-1, 0, 0}},
        {"empty mask", {-5, 0, 0}, {1, 0, 0}, kInf, 0, std::nullopt, {}},
        {"direction not of unit length", {-5, 0, 0}, {10, 0, 0}, kInf, all, 4.0f, {-1, 0, 0}},
        {"short direction, distance in world units", {-5, 0, 0}, {0.01f, 0, 0}, 4.5f, all, 4.0f, {-1, 0, 0}},
        {"too short to reach", {-5, 0, 0}, {10, 0, 0}, 3.9f, all, std::nullopt, {}},
        {"zero direction", {-5, 0, 0}, {0, 0, 0}, kInf, all, std::nullopt, {}},
        {"direction below the noise floor", {-5, 0, 0}, {1e-8f, 0, 0}, kInf, all, std::nullopt, {}},
        {"zero length", {-5, 0, 0}, {1, 0, 0}, 0, all, std::nullopt, {}},
        {"zero length on the surface", {-1, 0, 0}, {1, 0, 0}, 0, all, 0.0f, {-1, 0, 0}},
        {"negative length", {-5, 0, 0}, {1, 0, 0}, -1, all, std::nullopt, {}},
        {"NaN length", {-5, 0, 0}, {1, 0, 0}, kNaN, all, std::nullopt, {}},
        {"NaN origin", {kNaN, 0, 0}, {1, 0, 0}, kInf, all, std::nullopt, {}},
        {"NaN direction", {-5, 0, 0}, {kNaN, 0, 0}, kInf, all, std::nullopt, {}},
        {"infinite direction", {-5, 0, 0}, {kInf, 0, 0}, kInf, all, std::nullopt, {}},
        {"onto the sphere", {0, 0, 5}, {0, 0, 1}, kInf, all, 4.0f, {0, 0, -1}},
        {"away from everything", {-5, 0, 0}, {-1, 0, 0}, kInf, all, std::nullopt, {}},
    });
}

TEST_F(RaycastScene, NearestOfManyAndAllInOrder) {
    MakeSphere(scene, "Near", {-3, 0, 0}, 0.5f, false);
    MakeSphere(scene, "Far", {5, 0, 0}, 0.5f, false);
    auto hit = Physics::Raycast({-10, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "Near");
    std::vector<std::string> names;
    // Along this ray the surfaces lie at 6.5 for Near, 9 for Box, 14.5 for Far and 19.5 for
    // Capsule. The order matches neither the order of creation nor that of the layers, so it has
    // to come from sorting by distance.
    for (const RaycastHit& h : Physics::RaycastAll({-10, 0, 0}, {1, 0, 0})) names.push_back(h.collider->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Box", "Far", "Capsule"}));
}

TEST_F(RaycastScene, TriggersFollowTheSwitch) {
    // The trigger's surface is at 6.5 and the box behind it at 9, so the name of the first hit
    // tells whether triggers were counted.
    MakeSphere(scene, "Zone", {-3, 0, 0}, 0.5f, true);
    auto first = [&](QueryTriggerInteraction q) {
        auto h = Physics::Raycast({-10, 0, 0}, {1, 0, 0}, kInf, Physics::AllLayers, q);
        // A miss becomes a name of its own, so a failed expectation prints "none" and no empty
        // result is dereferenced.
        return h ? h->collider->Name() : std::string("none");
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Box");
    // The world's switch decides for UseGlobal only; a query that asks for Collide still finds the
    // trigger.
    engine.System<PhysicsWorld>().SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Box");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
}

TEST_F(RaycastScene, TurnedAndScaledBox) {
    GameObject& wall = MakeBox(scene, "Wall", {0, 0, -10}, {1, 1, 1}, false);
    wall.GetTransform().SetLocalScale({4, 2, 0.5f});
    wall.GetTransform().SetEulerAngles({0, 90, 0});  // now 0.5 wide in x, 4 deep in z
    // Scale and turn were set after the wall was made, so a step is needed before queries see
    // them.
    StepPhysics(engine);
    auto side = Physics::Raycast({-5, 0, -10}, {1, 0, 0});
    ASSERT_TRUE(side);
    // The turn puts the 0.5 thickness along x, so the face is at -0.25, which is 4.75 from x = -5.
    // The length of 4 now lies along z, so the end is at -12, which is 8 from z = -20.
    EXPECT_NEAR(side->distance, 4.75f, 1e-4f);
    EXPECT_NEAR(side->normal.x, -1.0f, 1e-4f);
    auto end = Physics::Raycast({0, 0, -20}, {0, 0, 1});
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->distance, 8.0f, 1e-4f);
}

TEST_F(RaycastScene, OverlapSphereFindsWhatItTouches) {
    MakeSphere(scene, "Zone", {-2.4f, 0, 0}, 0.5f, true);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->Name());
        // Sorted so that the test does not depend on the order in which the query returns
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    // The query sphere reaches x = -1 and so just touches the box face, which counts. Zone's
    // centre is 0.9 away, less than the two radii together.
    EXPECT_EQ(names(Physics::OverlapSphere({-1.5f, 0, 0}, 0.5f)), (Names{"Box", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({-1.5f, 0, 0}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              Names{"Box"});
    EXPECT_EQ(names(Physics::OverlapSphere({-1.5f, 0, 0}, 0.5f, 1 << 2)), Names{});
    // Moved 0.1 away, the sphere ends at x = -1.1 and no longer reaches the box; Zone still
    // overlaps but is ignored as a trigger.
    EXPECT_EQ(names(Physics::OverlapSphere({-1.6f, 0, 0}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              Names{});
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 20)), (Names{"Box", "Capsule", "Sphere", "Zone"}));
}

// Queries see colliders where the last physics step left them; new colliders at once.
TEST_F(RaycastScene, QueriesSeeTheLastStep) {
    GameObject& late = MakeSphere(scene, "Late", {-3, 0, 0}, 0.5f, false);
    auto hit = Physics::Raycast({-10, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "Late");
    StepPhysics(engine);
    late.GetTransform().SetPosition({-3, 5, 0});
    // The sphere has moved up by 5, but without a step or sync the query still finds it at its old
    // place.
    EXPECT_EQ(Physics::Raycast({-10, 0, 0}, {1, 0, 0})->collider->Name(), "Late");
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::Raycast({-10, 0, 0}, {1, 0, 0})->collider->Name(), "Box");
    late.GetTransform().SetPosition({-3, 0, 0});
    late.SetActive(false);
    EXPECT_EQ(Physics::Raycast({-10, 0, 0}, {1, 0, 0})->collider->Name(), "Box");
}

// The grid walk finds exactly what testing every collider finds.
TEST(RaycastGrid, MatchesTestingEveryCollider) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Crowd");
    // The fixed seed repeats the same crowd and rays on each run, so the ray number printed on
    // failure can be looked up again.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-40, 40), height(-2, 4), small(0.1f, 1.0f), big(2, 8), angle(0, 360);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        const Vector3 at{pos(rng), height(rng), pos(rng)};
        // Shape goes by i % 3 and layer by i % 4. The two share no factor, so each shape turns up
        // on each of the four layers.
        const int layer = i % 4;
        GameObject* go;
        if (i % 3 == 0)
            go = &MakeSphere(scene, "S" + std::to_string(i), at, small(rng), i % 5 == 0, layer);
        else if (i % 3 == 1)
            go = &MakeCapsule(scene, "C" + std::to_string(i), at, small(rng), big(rng), false, layer);
        else
            go = &MakeBox(scene, "B" + std::to_string(i), at, {big(rng), small(rng) * 3, big(rng)}, false, layer);
        go->GetTransform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
        all.push_back(go->GetComponent<Collider>());
    }
    // The turns were set after the colliders were made. The step brings the queries to the same
    // poses that ComputeWorldShape is compared with below.
    StepPhysics(engine);
    std::uniform_real_distribution<float> dir(-1, 1), length(1, 120);
    int hits = 0;
    for (int r = 0; r < 500; ++r) {
        const Vector3 o{pos(rng), height(rng), pos(rng)};
        // The smaller y keeps the rays flat, so they run through the crowd, which is wide but low,
        // instead of leaving it at once.
        const Vector3 d = Vector3{dir(rng), dir(rng) * 0.2f, dir(rng)}.Normalized();
        const float maxDistance = r % 7 == 0 ? kInf : length(rng);
        // Even rays see only layers 0 and 2, so the walk must also skip nearer colliders on the
        // wrong layer.
        const std::int32_t mask = r % 2 ? Physics::AllLayers : 0b0101;
        std::optional<float> best;
        for (Collider* c : all) {
            // RaycastShape knows nothing of layers, so the mask is applied here. Triggers are not
            // skipped, so the query has to count them too.
            if (!(mask & (1 << c->GetGameObject().Layer()))) continue;
            if (auto h = RaycastShape(c->ComputeWorldShape(), o, d, maxDistance); h && (!best || h->distance < *best))
                best = h->distance;
        }
        auto hit = Physics::Raycast(o, d, maxDistance, mask);
        // Compared before the distances, since a hit found by only one side leaves nothing to
        // compare.
        ASSERT_EQ(hit.has_value(), best.has_value()) << r;
        if (hit) {
            EXPECT_NEAR(hit->distance, *best, 1e-4f) << r;  // unit directions differ in the last bit
            ++hits;
        }
    }
    EXPECT_GT(hits, 100);  // the scene is busy enough to test the walk
}

}  // namespace
}  // namespace bulwark
