/*
 * Checks how components and objects are found, how activity passes down the hierarchy, and how a
 * LifeWatch reports a destroyed object. The fixture makes a new engine and scene for each test,
 * and the helpers turn lookup results into lists of labels, so a comparison covers both what was
 * found and in which order. Destruction shows after a stepped frame, so the tests step once before
 * they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

class Tagged : public Component {
public:
    std::string label;
};
// Adds nothing of its own; as a derived type it is also found by lookups for Tagged.
class Special : public Tagged {};

class GameObjectTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below the engine, since members are initialized in the order they are declared and
    // this one uses it.
    Scene& scene = engine.LoadEmptyScene("Objects");

    Tagged& Add(GameObject& o, const std::string& label, bool special = false) {
        // Takes the base type, so one callback serves both component types.
        auto init = [&](Tagged& t) { t.label = label; };
        return special ? static_cast<Tagged&>(o.AddComponent<Special>(init)) : o.AddComponent<Tagged>(init);
    }
    static std::vector<std::string> Labels(const std::vector<Tagged*>& found) {
        std::vector<std::string> out;
        for (Tagged* t : found) out.push_back(t->label);
        return out;
    }
};

TEST_F(GameObjectTest, ChildLookupsWalkTheHierarchyDepthFirstSkippingInactiveBranches) {
    // Root(r) > A(a1, a2) > A1(x), Root > B(off, inactive) > B1(y), Root > C(c)
    GameObject& root = scene.CreateObject("Root");
    Add(root, "r");
    GameObject& a = scene.CreateObject("A", &root);
    Add(a, "a1");
    Add(a, "a2", true);
    Add(scene.CreateObject("A1", &a), "x");
    GameObject& b = scene.CreateObject("B", &root);
    Add(b, "off");
    Add(scene.CreateObject("B1", &b), "y", true);
    b.SetActive(false);
    Add(scene.CreateObject("C", &root), "c");

    // An object's own components come first, then its children in the order they were made. B is
    // inactive and takes B1 with it, though B1 was not switched off itself.
    EXPECT_EQ(Labels(root.GetComponentsInChildren<Tagged>()), (std::vector<std::string>{"r", "a1", "a2", "x", "c"}));
    EXPECT_EQ(Labels(root.GetComponentsInChildren<Tagged>(true)),
              (std::vector<std::string>{"r", "a1", "a2", "x", "off", "y", "c"}));
    // Labels takes Tagged pointers, and a vector of Special pointers does not convert to that, so
    // they are copied one by one.
    std::vector<Tagged*> specials;
    for (Special* s : root.GetComponentsInChildren<Special>(true)) specials.push_back(s);
    EXPECT_EQ(Labels(specials), (std::vector<std::string>{"a2", "y"}));
    EXPECT_EQ(root.GetComponentInChildren<Special>()->label, "a2");
    EXPECT_EQ(a.GetComponent<Tagged>()->label, "a1") << "first match on the object";
    // A1 holds a plain Tagged, so the search climbs to A and finds a2.
    EXPECT_EQ(root.Find("A/A1")->GetComponentInParent<Special>()->label, "a2");
    // The search starts at the object itself, so B1's own y is found before B's component, even on
    // an inactive branch.
    EXPECT_EQ(root.Find("B/B1")->GetComponentInParent<Tagged>()->label, "y");
    EXPECT_EQ(root.Find("A/Nope"), nullptr);
    EXPECT_EQ(root.Find("B/B1")->Path(), "Root/B/B1");
    EXPECT_EQ(scene.Find("Root/C"), &root.Child(2));
}

TEST_F(GameObjectTest, DisabledComponentsAreFoundButDestroyedOnesAreNot) {
    GameObject& obj = scene.CreateObject("O");
    Tagged& first = Add(obj, "first");
    Add(obj, "second");
    // Being disabled does not hide a component from lookups; the destroy below does, once a frame
    // has run.
    first.SetEnabled(false);
    EXPECT_EQ(obj.GetComponent<Tagged>(), &first);
    Destroy(first);
    engine.StepFrames(1);
    EXPECT_EQ(Labels(obj.GetComponents<Tagged>()), (std::vector<std::string>{"second"}));
}

TEST_F(GameObjectTest, LivenessWatchesOutliveWhatTheyWatch) {
    GameObject& obj = scene.CreateObject("O");
    Tagged& t = Add(obj, "t");
    // The last watch is default-made and watches nothing, for contrast with a watch whose target
    // has died.
    LifeWatch objLife = obj.Life(), compLife = t.Life(), none;
    EXPECT_TRUE(objLife.IsAlive() && compLife.IsAlive());
    EXPECT_FALSE(none.IsAlive());
    EXPECT_FALSE(none.Watches());
    EXPECT_TRUE(objLife.SameAs(obj.Life()));
    Destroy(obj);
    engine.StepFrames(1);
    EXPECT_FALSE(objLife.IsAlive());
    EXPECT_FALSE(compLife.IsAlive());
    // Still true after the death, which tells a dead target from one that was never set.
    EXPECT_TRUE(compLife.Watches());
}

TEST_F(GameObjectTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B", &a);
    GameObject& c = scene.CreateObject("C", &b);
    b.SetActive(false);
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(c.ActiveSelf());
    // The parents swap states: B is on again, but A above it is off, so C stays inactive.
    a.SetActive(false);
    b.SetActive(true);
    EXPECT_FALSE(c.ActiveInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(c.ActiveInHierarchy());
    // Makes C a root, so switching A off no longer touches it. The roots are then A and C, with B
    // still under A.
    c.SetParent(nullptr);
    a.SetActive(false);
    EXPECT_TRUE(c.ActiveInHierarchy());
    EXPECT_EQ(scene.RootCount(), 2u);
}

}  // namespace
}  // namespace bulwark
