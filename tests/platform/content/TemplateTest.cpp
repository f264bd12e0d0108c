/*
 * Makes instances of templates through scene files and through code, and checks their fields,
 * references and errors. The fixture writes an Orc template with a root and a Model child, and
 * tests add or replace files before loading. References written in a template resolve inside each
 * instance, while references in an override resolve in the file that holds the override. An
 * override key is a component class, preceded by a child path and a colon when the component is
 * not on the instance's root.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Log.h"

namespace bulwark {
namespace {

using Log = std::vector<std::string>;

class TemplateTest : public ContentTest {
protected:
    TemplateTest() {
        // The model's probe points at its own root; the root's KindsProbe at the model.
        Write("templates/enemies/Orc.json", R"({"name": "Orc",
            "components": [{"type": "LifeProbe", "tag": "orc"},
                           {"type": "KindsProbe", "target": "@Orc/Model", "probe": "@Orc/Model:LifeProbe"}],
            "children": [{"name": "Model", "position": [0, 1, 0],
                          "components": [{"type": "LifeProbe", "tag": "model"}]}]})");
        // Only names the scene; a test that loads it writes Level.json itself first.
        Build({"Level"});
    }
    // Hands out the template held by the library, not a copy, so its address can be compared with
    // that of a template field.
    const ContentTemplate& Orc() {
        LoadErrors errors;
        const ContentTemplate* t = Library().Templates().Get("enemies/Orc", errors);
        EXPECT_NE(t, nullptr) << FormatErrors(errors);
        return *t;
    }
};

TEST_F(TemplateTest, EachInstancesReferencesPointIntoThatInstance) {
    Write("scenes/Level.json", R"({"objects": [
        {"name": "Enemies", "children": [{"name": "Orc1", "template": "enemies/Orc", "position": [5, 0, 0]},
                                         {"name": "Orc2", "template": "enemies/Orc"}]},
        {"name": "Watcher", "components": [{"type": "KindsProbe", "target": "@Enemies/Orc2/Model"}]}]})");
    Load(0);
    Scene& scene = engine.ActiveScene();
    // Two instances in one scene are needed here: if they shared a target, the check would hold
    // for one of them at most.
    for (const char* orc : {"Enemies/Orc1", "Enemies/Orc2"}) {
        GameObject* root = scene.Find(orc);
        ASSERT_NE(root, nullptr) << orc;
        auto* k = root->GetComponent<KindsProbe>();
        EXPECT_EQ(k->target, root->Find("Model")) << orc;
        EXPECT_EQ(k->probe, root->Find("Model")->GetComponent<LifeProbe>()) << orc;
    }
    // The position in the scene entry is applied to the instance's root.
    EXPECT_EQ(scene.Find("Enemies/Orc1")->GetTransform().LocalPosition(), Vector3(5, 0, 0));
    // A scene reference can reach an object that exists only through a template, by its path in
    // the finished scene.
    EXPECT_EQ(scene.Find("Watcher")->GetComponent<KindsProbe>()->target, scene.Find("Enemies/Orc2/Model"));
}

TEST_F(TemplateTest, OverridesReachTheRootChildrenAndNestedTemplates) {
    Write("templates/enemies/Squad.json", R"({"name": "Squad", "children": [
        {"name": "Leader", "template": "enemies/Orc", "overrides": {"LifeProbe": {"tag": "leader"}}}]})");
    // Paths in override keys start below the instance's root. "Leader/Model:LifeProbe" goes from
    // Squad's root through the nested Orc instance to Orc's Model, so an outer file can change
    // what a nested template brought in.
    Write("scenes/Level.json", R"({"objects": [
        {"name": "S", "template": "enemies/Squad",
         "overrides": {"Leader/Model:LifeProbe": {"tag": "outer model"}, "Leader:KindsProbe": {"whole": 9}}},
        {"name": "O", "template": "enemies/Orc", "overrides": {"LifeProbe": {"tag": "solo"}}}]})");
    Load(0);
    Scene& scene = engine.ActiveScene();
    // The tag set by Squad's own override survives, because the scene's overrides for S name other
    // components.
    EXPECT_EQ(scene.Find("S/Leader")->GetComponent<LifeProbe>()->tag, "leader");
    EXPECT_EQ(scene.Find("S/Leader/Model")->GetComponent<LifeProbe>()->tag, "outer model");
    EXPECT_EQ(scene.Find("S/Leader")->GetComponent<KindsProbe>()->whole, 9);
    EXPECT_EQ(scene.Find("O")->GetComponent<LifeProbe>()->tag, "solo");
    // A key without a path stays on the root: Model has a LifeProbe too, but it keeps the
    // template's tag.
    EXPECT_EQ(scene.Find("O/Model")->GetComponent<LifeProbe>()->tag, "model");
}

TEST_F(TemplateTest, ReferencesInOverridesPointIntoTheFileThatWroteThem) {
    // Inside the template the path starts with the template's root name, Squad. The scene names
    // the instance S, so the same reference has to end at S/Banner.
    Write("templates/enemies/Squad.json", R"({"name": "Squad", "children": [
        {"name": "Leader", "template": "enemies/Orc", "overrides": {"KindsProbe": {"target": "@Squad/Banner"}}},
        {"name": "Banner"}]})");
    Write("scenes/Level.json", R"({"objects": [
        {"name": "Castle", "children": [{"name": "Gate", "components": [{"type": "LifeProbe"}]}]},
        {"name": "O", "template": "enemies/Orc",
         "overrides": {"KindsProbe": {"target": "@Castle/Gate", "probe": "@Castle/Gate:LifeProbe"}}},
        {"name": "S", "template": "enemies/Squad"}]})");
    // Replaces the fixture's Orc before anything has read it. Model now has a KindsProbe as well,
    // so the tree holds two components of the class that the overrides name.
    Write("templates/enemies/Orc.json", R"({"name": "Orc",
        "components": [{"type": "LifeProbe", "tag": "orc"},
                       {"type": "KindsProbe", "target": "@Orc/Model", "probe": "@Orc/Model:LifeProbe"}],
        "children": [{"name": "Model", "components": [{"type": "LifeProbe", "tag": "model"}, {"type": "KindsProbe"}]}]})");
    Load(0);
    Scene& scene = engine.ActiveScene();
    auto* orc = scene.Find("O")->GetComponent<KindsProbe>();
    // The override was written in the scene, so its path leads out of the Orc instance to the
    // scene's Castle.
    EXPECT_EQ(orc->target, scene.Find("Castle/Gate"));
    EXPECT_EQ(orc->probe, scene.Find("Castle/Gate")->GetComponent<LifeProbe>());
    // A nested template's override points into the template that wrote it; its own fields stay.
    auto* leader = scene.Find("S/Leader")->GetComponent<KindsProbe>();
    EXPECT_EQ(leader->target, scene.Find("S/Banner"));
    EXPECT_EQ(leader->probe, scene.Find("S/Leader/Model")->GetComponent<LifeProbe>());
}

TEST_F(TemplateTest, BadInstancesAreReportedAtTheirPlace) {
    // An entry for the scene's object list, and the pieces of text that one single error must
    // contain.
    struct Case {
        const char* entry;
        std::vector<std::string> fragments;
    };
    // The missing Goblin is listed twice because one mistake gives two errors: one at the
    // template's file and one at the object that uses it. For the cycle, loading A leads to B,
    // whose child asks for A again, so the error is placed in B's file and names the whole chain.
    const Case cases[] = {
        {R"({"name": "X", "template": "enemies/Orc", "overrides": {"LifeProbe": {"speed": 3}}})",
         {"scenes/Level.json", "object 'X'", "LifeProbe.speed", "unknown field of LifeProbe (its fields: tag)"}},
        {R"({"name": "X", "template": "enemies/Orc", "overrides": {"Model:KindsProbe": {"whole": 3}}})",
         {"scenes/Level.json", "overrides.Model:KindsProbe", "matches no component of template 'enemies/Orc'"}},
        {R"({"name": "X", "template": "enemies/Orc", "overrides": {"LifeProbe": {"tag": 5}}})",
         {"scenes/Level.json", "object 'X'", "LifeProbe.tag", "expected a string"}},
        {R"({"name": "X", "template": "enemies/Goblin"})",
         {"templates/enemies/Goblin.json", "file not found"}},
        {R"({"name": "X", "template": "enemies/Goblin"})",
         {"scenes/Level.json", "object 'X'", "template", "missing or broken template 'enemies/Goblin'"}},
        {R"({"name": "X", "template": "loops/A"})",
         {"templates/loops/B.json", "template reference cycle: loops/A -> loops/B -> loops/A"}},
        {R"({"name": "X", "template": "../secrets"})", {"not a valid template name"}},
    };
    Write("templates/loops/A.json", R"({"name": "A", "children": [{"name": "B", "template": "loops/B"}]})");
    Write("templates/loops/B.json", R"({"name": "B", "children": [{"name": "A", "template": "loops/A"}]})");
    // Each case overwrites the same scene file and loads it again.
    for (const Case& c : cases) {
        Write("scenes/Level.json", std::string(R"({"objects": [)") + c.entry + "]}");
        LoadErrors errors = LoadFails(0);
        bool found = false;
        for (const LoadError& e : errors) {
            // Starts true and turns false at the first missing fragment, so pieces spread over two
            // errors do not count as a match. Other errors beside the matching one are allowed.
            bool all = true;
            for (const std::string& f : c.fragments) all = all && e.ToString().find(f) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << c.entry << "\n" << FormatErrors(errors);
    }
}

TEST_F(TemplateTest, InstantiateInCodeAwakesAtOnceAndOverridesApply) {
    Scene& scene = engine.LoadEmptyScene("Code");
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& orc = scene.Instantiate(Orc(), &parent);
    // Awake and OnEnable have run for root and child by the time Instantiate returns; no frame is
    // stepped.
    EXPECT_EQ(ProbeLog(), (Log{"orc.Awake", "orc.OnEnable", "model.Awake", "model.OnEnable"}));
    EXPECT_EQ(orc.Parent(), &parent);
    EXPECT_EQ(orc.GetComponent<KindsProbe>()->target, orc.Find("Model"));

    // Puts overrides on top of the library's template in code, with the same key form as in scene
    // files.
    OverriddenTemplate strong(Orc(), Json::parse(R"({"Model:LifeProbe": {"tag": "strong"}})"));
    GameObject& other = scene.Instantiate(strong);
    EXPECT_EQ(other.Find("Model")->GetComponent<LifeProbe>()->tag, "strong");
    // Wrapping the template must not disturb its inner references: they lead into this second
    // instance.
    EXPECT_EQ(other.GetComponent<KindsProbe>()->target, other.Find("Model"));
}

TEST_F(TemplateTest, ATemplateWithErrorsInstantiatesAsAnEmptyObjectAndSaysWhy) {
    Write("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchThing"}]})");
    LoadErrors errors;
    const ContentTemplate* broken = Library().Templates().Get("Broken", errors);
    // A file that can be read but has a bad component still yields a template, which can then be
    // instantiated.
    ASSERT_NE(broken, nullptr);
    // Capture starts after Get, so the message found below comes from a later step and not from
    // reading the file.
    LogCapture log;
    Scene& scene = engine.LoadEmptyScene("Code");
    GameObject& obj = scene.Instantiate(*broken);
    EXPECT_EQ(obj.Name(), "Broken");
    EXPECT_EQ(obj.ComponentCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component type 'NoSuchThing'"));
}

TEST_F(TemplateTest, ATemplateFieldHandsOutTheLibrarysTemplate) {
    Write("scenes/Level.json", R"({"objects": [{"name": "Spawner", "components": [
        {"type": "KindsProbe", "prefab": "template:enemies/Orc"}]}]})");
    Load(0);
    const Template* prefab = engine.ActiveScene().Find("Spawner")->GetComponent<KindsProbe>()->prefab;
    // Loading the scene and asking the library again must give the same object, so the field
    // shares the template instead of owning a copy.
    EXPECT_EQ(prefab, &Orc());
    GameObject& spawned = engine.ActiveScene().Instantiate(*prefab);
    EXPECT_EQ(spawned.Find("Model")->GetComponent<LifeProbe>()->tag, "model");
}

}  // namespace
}  // namespace bulwark
