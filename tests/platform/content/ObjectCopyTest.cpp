/*
 * Copies objects built in code with Instantiate and checks what the copy takes along. The first
 * test builds a tree with references to targets inside and outside it, copies it and compares both
 * kinds. The second checks that a component type without registration is dropped with a warning
 * while the rest is copied. No JSON files are needed, since the fixture starts from an empty
 * scene.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ObjectCopy.h"
#include "platform/core/Log.h"

namespace bulwark {
namespace {

// A live enemy built in code, copied as a template: its fields come along, references inside it
// follow into the copy, references outside stay where they were.
class ObjectCopyTest : public ContentTest {
protected:
    // The engine belongs to the base class, so it exists before this reference is bound.
    ObjectCopyTest() : scene(engine.LoadEmptyScene("Copies")) { ProbeLog().clear(); }
    Scene& scene;
};

TEST_F(ObjectCopyTest, ACopyKeepsItsFieldsAndPointsIntoItself) {
    GameObject& tower = scene.CreateObject("Tower");
    // Tower is not under Orc, so this probe lies outside the copied tree.
    LifeProbe& outside = tower.AddComponent<LifeProbe>([](LifeProbe& p) { p.tag = "tower"; });
    GameObject& orc = scene.CreateObject("Orc");
    orc.SetLayer(8);
    orc.GetTransform().SetLocalPosition({3, 0, 1});
    GameObject& model = scene.CreateObject("Model", &orc);
    LifeProbe& modelProbe = model.AddComponent<LifeProbe>([](LifeProbe& p) { p.tag = "model"; });
    KindsProbe& kinds = orc.AddComponent<KindsProbe>([&](KindsProbe& k) {
        k.whole = 4;
        k.mode = ProbeMode::Run;
        k.ease = Ease::InOutBack;
        k.records = {ProbeRecord{3, 1.5f, {{1, 2, 3}}}};
        k.target = &model;
        k.probe = &modelProbe;
        // One target inside the tree and one outside, so a single list has to treat its elements
        // differently.
        k.probes = {&modelProbe, &outside};
        k.watched = &outside;
        k.anyComponent = &outside;
    });
    kinds.SetEnabled(false);
    GameObject& off = scene.CreateObject("Off", &orc);
    off.SetActive(false);
    // Drops what building the originals logged, leaving only the copy's entries for the comparison
    // below.
    ProbeLog().clear();

    GameObject& copy = Instantiate(orc);
    // Only Model carries a LifeProbe within the tree, hence one Awake and one OnEnable. The
    // "model" prefix shows that the tag was copied before Awake ran.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"model.Awake", "model.OnEnable"})) << "the copy awakes as it is made";
    EXPECT_EQ(copy.Name(), "Orc");
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(3, 0, 1));
    ASSERT_EQ(copy.ChildCount(), 2u);
    // Children keep their order: Model is 0 and Off is 1.
    GameObject& copiedModel = copy.Child(0);
    EXPECT_FALSE(copy.Child(1).ActiveSelf());
    auto* k = copy.GetComponent<KindsProbe>();
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->Enabled());
    EXPECT_EQ(k->whole, 4);
    EXPECT_EQ(k->mode, ProbeMode::Run);
    EXPECT_EQ(k->ease, Ease::InOutBack);
    ASSERT_EQ(k->records.size(), 1u);
    EXPECT_EQ(k->records[0].count, 3);
    EXPECT_EQ(k->records[0].points, (std::vector<Vector3>{{1, 2, 3}}));
    EXPECT_EQ(k->target, &copiedModel) << "inside the tree: the copy's own";
    EXPECT_EQ(k->probe, copiedModel.GetComponent<LifeProbe>());
    EXPECT_EQ(copiedModel.GetComponent<LifeProbe>()->tag, "model");
    EXPECT_EQ(k->probes, (std::vector<LifeProbe*>{copiedModel.GetComponent<LifeProbe>(), &outside}));
    EXPECT_EQ(k->watched.Get(), &outside) << "outside the tree: the same target";
    EXPECT_EQ(k->anyComponent, &outside);
    // Redirecting the copy's reference must not write through to the source component.
    EXPECT_EQ(kinds.target, &model) << "the original is untouched";
}

TEST_F(ObjectCopyTest, ComponentsNotRegisteredForContentAreLeftOutWithAWarning) {
    // Has no BULWARK_COMPONENT line, unlike LifeProbe, so one of the two components reaches the
    // copy.
    struct CodeOnly : Component {};
    GameObject& obj = scene.CreateObject("Thing");
    obj.AddComponent<CodeOnly>();
    obj.AddComponent<LifeProbe>();
    // Must exist before Instantiate runs to catch its warning.
    LogCapture log;
    GameObject& copy = Instantiate(obj, &scene.CreateObject("Parent"));
    EXPECT_EQ(copy.Parent()->Name(), "Parent");
    EXPECT_EQ(copy.ComponentCount(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not registered for content"));
}

}  // namespace
}  // namespace bulwark
