/*
 * Checks the index GetNearestTransformIndex returns for a searcher and a list of targets. Each
 * case places fresh objects in one shared scene; those left from earlier cases do not matter,
 * since only the list passed in is searched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/TransformVisibility.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

TEST(TransformVisibilityTest, NearestBySquaredDistanceTiesToTheEarliest) {
    struct Case {
        const char* what;
        Vector3 searcher;
        std::vector<Vector3> targets;
        int expected;
    };
    // An empty list gives 0, just as a first target does, so a caller has to check for emptiness
    // itself. In the tie, targets 1, 2 and 3 are 3 away and 1 wins. With height, 9 + 81 = 90 loses
    // to 16; on the ground plane 9 would have won.
    const Case cases[] = {
        {"no targets", {0, 0, 0}, {}, 0},
        {"one target", {5, 0, 5}, {{-9, 0, 3}}, 0},
        {"the nearest wins", {0, 0, 0}, {{10, 0, 0}, {0, 0, -4}, {6, 0, 6}}, 1},
        {"a tie keeps the earlier", {0, 0, 0}, {{8, 0, 0}, {0, 0, 3}, {-3, 0, 0}, {0, 0, -3}}, 1},
        {"height counts", {0, 0, 0}, {{3, 9, 0}, {0, 0, 4}}, 1},
        {"a target on the searcher", {2, 0, 2}, {{9, 0, 9}, {2, 0, 2}}, 1},
    };
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Visibility");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& searcher = scene.CreateObject("Searcher");
        searcher.GetTransform().SetPosition(c.searcher);
        std::vector<const Transform*> targets;
        for (const Vector3& p : c.targets) {
            GameObject& t = scene.CreateObject("Target");
            t.GetTransform().SetPosition(p);
            targets.push_back(&t.GetTransform());
        }
        EXPECT_EQ(TransformVisibility::GetNearestTransformIndex(searcher.GetTransform(), targets), c.expected);
    }
}

}  // namespace
}  // namespace bulwark
