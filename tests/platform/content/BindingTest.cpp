/*
 * Checks that calls written in scene content are bound to a button's onClick and run when it is
 * raised. The fixture writes a scene whose button carries the bindings under test; loading it
 * resolves targets and operations, and raising the event runs them against a recording component,
 * an object or an asset. The parameterised half feeds in one faulty binding at a time and expects
 * loading to fail with an error that says where and why.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/BoundEvent.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace bulwark {

// Records the operations content calls on it; raises its own bound event on demand.
class BindingProbe : public Component {
public:
    // Each operation adds its name and argument as text, so one comparison checks order, choice of
    // operation and converted value.
    std::vector<std::string> calls;
    BoundEvent Fired;
    void Reflect(FieldSet& f) { f.Field("Fired", Fired); }
    void Ping() { calls.push_back("Ping"); }
    void Count(int32_t n) { calls.push_back("Count " + std::to_string(n)); }
    // std::to_string prints six decimals, so 0.5 is recorded as "Scale 0.500000".
    void Scale(float s) { calls.push_back("Scale " + std::to_string(s)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
};

// Counts calls on an asset, which shows that a binding can reach beyond the scene's objects.
class ProbeAssetCounter : public DataAsset {
public:
    int bumps = 0;
    void Bump() { ++bumps; }
};

// The order in which the operations are added matters to the UnknownOperation case, which expects
// the error to list "Ping, Count, Scale, Say".
BULWARK_COMPONENT(BindingProbe)
BULWARK_OPERATIONS(BindingProbe, ops.Add("Ping", &BindingProbe::Ping); ops.Add("Count", &BindingProbe::Count);
                   ops.Add("Scale", &BindingProbe::Scale); ops.Add("Say", &BindingProbe::Say);)
BULWARK_DATA_ASSET(ProbeAssetCounter)
BULWARK_OPERATIONS(ProbeAssetCounter, ops.Add("Bump", &ProbeAssetCounter::Bump);)

namespace {

class BindingTest : public ContentTest {
protected:
    // The bindings go into the scene unquoted, as the raw JSON value of onClick, so a case can
    // also pass something that is not a list. This only writes files; the test must load scene 0
    // afterwards.
    void Scene(const std::string& bindings) {
        Build({"Level"});
        Write("assets/probe/Counter.json", R"({"type": "ProbeAssetCounter"})");
        Write("scenes/Level.json", R"({"objects": [
            {"name": "Press", "components": [{"type": "Button", "onClick": )" + bindings + R"(}]},
            {"name": "Panel", "children": [{"name": "Probe", "components": [{"type": "BindingProbe"}]}]},
            {"name": "Hint"}
        ]})");
    }
    // Looks the button up anew on each call and does not check the result, so the scene must be
    // loaded and still hold the object.
    Button& Press() { return *engine.ActiveScene().Find("Press")->GetComponent<Button>(); }
    BindingProbe& Probe() { return *engine.ActiveScene().Find("Panel/Probe")->GetComponent<BindingProbe>(); }
};

TEST_F(BindingTest, APressCallsEveryBoundOperationInOrderWithItsArgument) {
    Scene(R"([{"target": "@Panel/Probe:BindingProbe", "call": "Ping"},
              {"target": "@Panel/Probe:BindingProbe", "call": "Count", "arg": 3},
              {"target": "@Panel/Probe:BindingProbe", "call": "Scale", "arg": 0.5},
              {"target": "@Panel/Probe:BindingProbe", "call": "Say", "arg": "GO!"},
              {"target": "@Hint", "call": "SetActive", "arg": false},
              {"target": "asset:probe/Counter", "call": "Bump"}])");
    Load(0);
    // Added after loading, so it is expected to run behind the bindings that came from content.
    Press().onClick.Add([this] { Probe().calls.push_back("code listener"); });
    Press().onClick.Raise();
    EXPECT_EQ(Probe().calls, (std::vector<std::string>{"Ping", "Count 3", "Scale 0.500000", "Say GO!", "code listener"}));
    // SetActive and Bump leave no trace in the probe's calls, so their effects are checked on the
    // object and the asset.
    EXPECT_FALSE(engine.ActiveScene().Find("Hint")->ActiveSelf());
    LoadErrors errors;
    // Loading by name hands back the asset the binding used, not a new one, so its count of 1 is
    // visible here.
    auto* counter = dynamic_cast<ProbeAssetCounter*>(Library().Assets().Load("probe/Counter", errors));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->bumps, 1);
}

TEST_F(BindingTest, ABindingWhoseTargetIsDestroyedDoesNothing) {
    Scene(R"([{"target": "@Panel/Probe:BindingProbe", "call": "Ping"}, {"target": "@Hint", "call": "SetActive", "arg": false}])");
    Load(0);
    engine.Destroy(*engine.ActiveScene().Find("Panel"));
    engine.Destroy(*engine.ActiveScene().Find("Hint"));
    // Gives the destruction a frame to take effect before the press. The probe goes with its
    // parent Panel, while the button stays alive.
    engine.StepFrames(1);
    Press().onClick.Raise();  // would touch freed objects
    SUCCEED();
}

struct BadBinding {
    const char* name;
    const char* bindings;
    // Pieces of text that must all appear in the same error.
    std::vector<std::string> fragments;
};

class BindingErrorTest : public BindingTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(BindingErrorTest, IsALoadErrorNamingFileObjectAndField) {
    Scene(GetParam().bindings);
    LoadErrors errors = LoadFails(0);
    std::vector<std::string> wanted = {"scenes/Level.json", "Press", "Button.onClick"};
    for (const std::string& f : GetParam().fragments) wanted.push_back(f);
    bool found = false;
    for (const LoadError& e : errors) {
        // One error has to hold the file, the object, the field and the case's own fragments
        // together. Finding them spread over several errors does not count.
        bool all = true;
        for (const std::string& f : wanted) all = all && e.ToString().find(f) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << FormatErrors(errors);
}

// The last argument names each test after its case. Google Test accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingErrorTest,
    ::testing::Values(
        BadBinding{"UnknownOperation", R"([{"target": "@Panel/Probe:BindingProbe", "call": "Explode"}])",
                   {"'Explode' is not an operation of BindingProbe", "Ping, Count, Scale, Say"}},
        BadBinding{"MissingObject", R"([{"target": "@Panel/Nobody:BindingProbe", "call": "Ping"}])",
                   {"dangling reference '@Panel/Nobody:BindingProbe'"}},
        BadBinding{"WrongComponent", R"([{"target": "@Hint:BindingProbe", "call": "Ping"}])", {"no BindingProbe"}},
        BadBinding{"UnknownType", R"([{"target": "@Hint:Nonsense", "call": "Ping"}])", {"unknown component type 'Nonsense'"}},
        BadBinding{"ObjectOperationOnObject", R"([{"target": "@Panel/Probe", "call": "Ping"}])",
                   {"'Ping' is not an operation of an object", "@Path:Type"}},
        BadBinding{"MissingArgument", R"([{"target": "@Panel/Probe:BindingProbe", "call": "Count"}])",
                   {"\"arg\" missing", "a whole number"}},
        BadBinding{"WrongArgument", R"([{"target": "@Panel/Probe:BindingProbe", "call": "Count", "arg": "three"}])",
                   {"onClick[0].arg", "expected a whole number"}},
        BadBinding{"NeedlessArgument", R"([{"target": "@Panel/Probe:BindingProbe", "call": "Ping", "arg": 1}])",
                   {"takes no argument"}},
        BadBinding{"MissingAsset", R"([{"target": "asset:probe/Nothing", "call": "Bump"}])", {"asset:probe/Nothing"}},
        BadBinding{"NotAList", R"({"target": "@Hint", "call": "SetActive"})", {"a list of bindings"}},
        BadBinding{"UnknownKey", R"([{"target": "@Hint", "call": "SetActive", "arg": true, "when": 1}])",
                   {"unknown key of a binding"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bulwark
