/*
 * Loads a KindsProbe from JSON and checks that values of many kinds arrive intact, and that fields
 * left out keep their defaults and can be written back. Both tests go through LoadProbe, which
 * lays out a small content folder around the given fields. References in those fields can
 * therefore point at an object, an asset and a template that exist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ContentTestSupport.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/TemplateLibrary.h"

namespace bulwark {
namespace {

class FieldKindsTest : public ContentTest {
protected:
    // The text is spliced in after the "type" entry, so it must hold at least one key and value
    // and no outer braces; empty text would leave a trailing comma.
    KindsProbe& LoadProbe(const std::string& fields) {
        Build({"Level"});
        Write("templates/Orc.json", R"({"name": "Orc"})");
        Write("assets/probes/One.json", R"({"type": "ProbeAsset", "counter": 1})");
        Write("scenes/Level.json", R"({"objects": [{"name": "Target", "components": [{"type": "LifeProbe"}]},
            {"name": "Holder", "components": [{"type": "KindsProbe", )" + fields + "}]}]}");
        Load(0);
        return *engine.ActiveScene().Find("Holder")->GetComponent<KindsProbe>();
    }
};

TEST_F(FieldKindsTest, ValuesOfEveryKindAreRead) {
    KindsProbe& k = LoadProbe(R"("whole": -7, "number": 2, "flag": true, "text": "héllo", "flat": [1.5, -2],
        "point": [1, 2, 3], "turn": [0, 90, 0], "tint": "#FF800040", "wholes": [3, 4.0], "flags": [true, false, true],
        "records": [{"count": 4, "points": [[1, 0, 0]]}, {}], "record": {"delay": 2.25},
        "target": "@Target", "anyAsset": "asset:probes/One", "prefab": "template:Orc", "mode": "Walk",
        "ease": "InOutBack", "curve": [[0, 0], [1, 2, 0, "inf"]], "probes": [null, "@Target"])");
    EXPECT_EQ(k.whole, -7);
    EXPECT_FLOAT_EQ(k.number, 2.0f);
    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.text, "héllo");
    EXPECT_EQ(k.flat, Vector2(1.5f, -2));
    EXPECT_EQ(k.point, Vector3(1, 2, 3));
    // The angles are degrees: 90 about y turns forward from z to x. Rotating in floats is inexact,
    // hence the tolerance.
    Vector3 forward = k.turn * Vector3::Forward();
    EXPECT_NEAR(forward.x, 1, 1e-5);
    EXPECT_NEAR(forward.z, 0, 1e-5);
    EXPECT_EQ(k.tint.ToHexRGBA(), "FF800040");
    // 4.0 has no fraction, so it is accepted as the whole number 4.
    EXPECT_EQ(k.wholes, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(k.flags, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(k.records.size(), 2u);
    EXPECT_EQ(k.records[0].count, 4);
    EXPECT_EQ(k.records[0].points, (std::vector<Vector3>{{1, 0, 0}}));
    EXPECT_EQ(k.records[1].count, 1);  // fields left out keep their defaults
    EXPECT_FLOAT_EQ(k.record.delay, 2.25f);
    EXPECT_EQ(k.target, engine.ActiveScene().Find("Target"));
    ASSERT_NE(k.anyAsset, nullptr);
    EXPECT_EQ(k.anyAsset->Name(), "probes/One");
    ASSERT_NE(k.prefab, nullptr);
    EXPECT_EQ(k.prefab->Name(), "Orc");
    EXPECT_EQ(k.mode, ProbeMode::Walk);
    EXPECT_EQ(k.ease, Ease::InOutBack);
    ASSERT_EQ(k.curve.Length(), 2);
    EXPECT_TRUE(std::isinf(k.curve.Keys()[1].outTangent));
    EXPECT_FLOAT_EQ(k.curve.Evaluate(1), 2);
    // The null keeps its place in the list, and "@Target" yields that object's LifeProbe because
    // the elements are LifeProbe pointers.
    EXPECT_EQ(k.probes, (std::vector<LifeProbe*>{nullptr, engine.ActiveScene().Find("Target")->GetComponent<LifeProbe>()}));
}

TEST_F(FieldKindsTest, FieldsLeftOutKeepTheirDefaultsAndWriteBackAsThem) {
    KindsProbe& k = LoadProbe(R"("whole": 1)");
    KindsProbe fresh;
    EXPECT_EQ(k.text, fresh.text);
    EXPECT_EQ(k.tint, fresh.tint);
    EXPECT_EQ(k.ease, Ease::OutQuad);
    SceneWriteContext out;
    // The written forms are ones the loader reads too: names for enums and easings, hex with alpha
    // for colours, null for an unset reference.
    Json written = WriteComponent(k, out);
    EXPECT_EQ(written["whole"], 1);
    EXPECT_EQ(written["tint"], "#FFFFFFFF");
    EXPECT_EQ(written["ease"], "OutQuad");
    EXPECT_EQ(written["mode"], "Idle");
    EXPECT_TRUE(written["target"].is_null());
}

}  // namespace
}  // namespace bulwark
