/*
 * Checks that data assets are loaded once, shared by name and kept across scene changes, and that
 * broken ones are reported. The tests write JSON files through the fixture, load them by scene or
 * straight from the library's asset database, and compare the pointers handed out. State lives in
 * the engine's library, so a later load in the same test sees what an earlier one left.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/AssetDatabase.h"

namespace bulwark {
namespace {

class AssetDatabaseTest : public ContentTest {};

TEST_F(AssetDatabaseTest, TwoScenesShareOneAssetAndItsStateSurvivesTheSceneChange) {
    Build({"Menu", "Level"});
    Write("assets/economy/Purse.json", R"({"type": "ProbeAsset", "counter": 10, "label": "purse"})");
    const char* scene = R"({"objects": [{"name": "Holder", "components": [
        {"type": "KindsProbe", "asset": "asset:economy/Purse", "anyAsset": "asset:economy/Purse"}]}]})";
    Write("scenes/Menu.json", scene);
    Write("scenes/Level.json", scene);
    Load(0);
    ProbeAsset* first = engine.ActiveScene().Find("Holder")->GetComponent<KindsProbe>()->asset;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->counter, 10);
    EXPECT_EQ(first->Name(), "economy/Purse");
    // The file still says 10, so finding 25 after the second scene loads proves that the asset was
    // not read again.
    first->counter = 25;
    Load(1);
    auto* k = engine.ActiveScene().Find("Holder")->GetComponent<KindsProbe>();
    EXPECT_EQ(k->asset, first);
    EXPECT_EQ(k->anyAsset, first);
    EXPECT_EQ(k->asset->counter, 25);
    // Two fields in each of two scenes name the asset, yet those four references lead to one
    // object.
    EXPECT_EQ(Library().Assets().LoadedCount(), 1u);
}

TEST_F(AssetDatabaseTest, AssetsReferToEachOtherInCycles) {
    Write("assets/A.json", R"({"type": "ProbeAsset", "label": "a", "next": "asset:B"})");
    Write("assets/B.json", R"({"type": "ProbeAsset", "label": "b", "next": "asset:A"})");
    LoadErrors errors;
    // Only A is asked for. Its reference brings in B, whose own reference must find the A already
    // begun, or loading would go round without end.
    auto* a = Library().Assets().Load<ProbeAsset>("A", errors);
    ASSERT_NE(a, nullptr) << FormatErrors(errors);
    ASSERT_NE(a->next, nullptr);
    EXPECT_EQ(a->next->label, "b");
    EXPECT_EQ(a->next->next, a);
}

TEST_F(AssetDatabaseTest, ABrokenAssetIsReportedOnceAndNeverHandedOut) {
    Write("assets/Bad.json", R"({"type": "ProbeAsset", "counter": "x"})");
    Write("assets/Untyped.json", R"({"counter": 1})");
    Write("assets/Alien.json", R"({"type": "LifeProbe"})");
    struct Case {
        const char* name;
        const char* fragment;
    };
    for (Case c : {Case{"Bad", "ProbeAsset.counter"}, Case{"Untyped", "expected {\"type\""},
                   Case{"Alien", "unknown data asset type 'LifeProbe'"}, Case{"Missing", "file not found"}}) {
        LoadErrors errors;
        EXPECT_EQ(Library().Assets().Load(c.name, errors), nullptr) << c.name;
        EXPECT_TRUE(HasError(errors, {std::string("assets/") + c.name + ".json", c.fragment})) << FormatErrors(errors);
        // A separate list shows that the second attempt adds no error, while FirstError still
        // gives the reason.
        LoadErrors again;
        EXPECT_EQ(Library().Assets().Load(c.name, again), nullptr);
        EXPECT_TRUE(again.empty());
        EXPECT_NE(Library().Assets().FirstError(c.name), nullptr);
    }
}

TEST_F(AssetDatabaseTest, AssetsMadeInCodeAreHandedOutByName) {
    auto made = std::make_unique<ProbeAsset>();
    // The raw pointer is taken before ownership moves into the database.
    ProbeAsset* raw = made.get();
    ASSERT_TRUE(Library().Assets().Add("code/Made", std::move(made)));
    EXPECT_FALSE(Library().Assets().Add("code/Made", std::make_unique<ProbeAsset>()));
    LoadErrors errors;
    EXPECT_EQ(Library().Assets().Load("code/Made", errors), raw);
    EXPECT_EQ(raw->Name(), "code/Made");
}

}  // namespace
}  // namespace bulwark
