/*
 * Feeds broken scenes and assets to the loader and checks that the errors say where the fault is
 * and what was expected. Most tests pass a list of objects to LoadScene, which wraps it into the
 * level file, loads it and returns the errors. Tests of malformed JSON write the file themselves,
 * since they need control over its exact text. Checks look for fragments within one error's text,
 * so other errors may appear beside the expected one unless a test also checks the count.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace bulwark {
namespace {

class LoadErrorTest : public ContentTest {
protected:
    // The base constructor has already pointed the library at the temp directory. These files are
    // valid, so a case that names probes/Two or template:Gone fails on that name and not for want
    // of any asset or template. Other is a real asset of another type, for the wrong type case.
    LoadErrorTest() {
        Build({"Level"});
        Write("templates/Plain.json", R"({"name": "Plain"})");
        Write("assets/probes/One.json", R"({"type": "ProbeAsset", "counter": 1})");
        Write("assets/events/Other.json", R"({"type": "GameEvent"})");
    }
    // Takes the inside of the "objects" list, so several objects are separated by commas. Each
    // call replaces the level file, and a scene that loads without error fails the test.
    LoadErrors LoadScene(const std::string& objects) {
        Write("scenes/Level.json", "{\"objects\": [" + objects + "]}");
        return LoadFails(0);
    }
};

struct ErrorCase {
    // Printed when the case fails, since all cases share one test.
    const char* what;
    const char* objects;
    std::vector<std::string> fragments;  // all in one error's text
};

TEST_F(LoadErrorTest, EveryErrorNamesFileObjectFieldAndWhatWasExpected) {
    // Each value is well formed JSON, so the intended check gets to report it. 2147483647 still
    // fits an int32 and 1e30 a float, so those rows fail on range and not on type. "@A" finds an
    // object that lacks a LifeProbe, whereas "@A:KindsProbe" names a component of the wrong class.
    // In the expected text, "A/B" is the path through the parent, and list elements count from
    // zero, so "two" in [1, "two"] is wholes[1].
    const ErrorCase cases[] = {
        {"unknown component type", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         {"scenes/Level.json", "object 'A/B'", "components[0].type", "unknown component type 'Nope'"}},
        {"unknown field", R"({"name": "A", "components": [{"type": "LifeProbe", "tga": "x"}]})",
         {"object 'A'", "LifeProbe.tga", "unknown field of LifeProbe (its fields: tag)"}},
        {"wrong value type", R"({"name": "A", "components": [{"type": "KindsProbe", "whole": 1.5}]})",
         {"object 'A'", "KindsProbe.whole", "expected a whole number, got 1.5"}},
        {"wrong element type", R"({"name": "A", "components": [{"type": "KindsProbe", "wholes": [1, "two"]}]})",
         {"KindsProbe.wholes[1]", "expected a whole number, got \"two\""}},
        {"nested record", R"({"name": "A", "components": [{"type": "KindsProbe", "records": [{"delay": true}]}]})",
         {"KindsProbe.records[0].delay", "expected a number, got true"}},
        {"unknown enum name", R"({"name": "A", "components": [{"type": "KindsProbe", "mode": "Fly"}]})",
         {"KindsProbe.mode", "expected one of Idle, Walk, Run, got \"Fly\""}},
        {"bad colour", R"({"name": "A", "components": [{"type": "KindsProbe", "tint": "red"}]})",
         {"KindsProbe.tint", "expected a colour \"#RRGGBBAA\""}},
        {"bad easing", R"({"name": "A", "components": [{"type": "KindsProbe", "ease": "Wobbly"}]})",
         {"KindsProbe.ease", "expected an easing name"}},
        {"dangling object", R"({"name": "A", "components": [{"type": "KindsProbe", "target": "@Castle/House9"}]})",
         {"object 'A'", "KindsProbe.target", "dangling reference '@Castle/House9'"}},
        {"dangling component", R"({"name": "A", "components": [{"type": "KindsProbe", "probe": "@A"}]})",
         {"KindsProbe.probe", "dangling reference '@A': that object has no LifeProbe component"}},
        {"component of wrong type",
         R"({"name": "A", "components": [{"type": "KindsProbe", "probe": "@A:KindsProbe"}]})",
         {"KindsProbe.probe", "is a KindsProbe, expected a LifeProbe"}},
        {"missing asset", R"({"name": "A", "components": [{"type": "KindsProbe", "asset": "asset:probes/Two"}]})",
         {"object 'A'", "KindsProbe.asset", "missing or broken data asset 'asset:probes/Two'"}},
        {"asset of the wrong type",
         R"({"name": "A", "components": [{"type": "KindsProbe", "asset": "asset:events/Other"}]})",
         {"KindsProbe.asset", "asset:events/Other is a GameEvent, expected a ProbeAsset"}},
        {"missing template", R"({"name": "A", "components": [{"type": "KindsProbe", "prefab": "template:Gone"}]})",
         {"KindsProbe.prefab", "missing or broken template 'template:Gone'"}},
        {"reference without @", R"({"name": "A", "components": [{"type": "KindsProbe", "target": "A"}]})",
         {"KindsProbe.target", "expected an object reference \"@Path/To/Object\" or null"}},
        {"abstract type", R"({"name": "A", "components": [{"type": "Installer"}]})", {"components[0].type"}},
        {"unknown object key", R"({"name": "A", "colour": 3})", {"object 'A'", "field 'colour'", "unknown object key"}},
        {"nameless object", R"({"components": []})", {"scenes/Level.json", "field 'name'", "expected an object name"}},
        {"bad layer", R"({"name": "A", "layer": 40})", {"object 'A'", "field 'layer'", "from 0 to 31"}},
        {"bad position", R"({"name": "A", "position": [1, 2]})", {"object 'A'", "field 'position'", "[x, y, z]"}},
        {"components not a list", R"({"name": "A", "components": {"type": "LifeProbe"}})",
         {"object 'A'", "field 'components'", "expected a list of components"}},
        {"negative health", R"({"name": "A", "components": [{"type": "DamageReciever", "health": -5}]})",
         {"object 'A'", "DamageReciever.health", "expected a number 0 or more, got -5"}},
        {"cell size 0", R"({"name": "A", "components": [{"type": "NavMeshSurface", "cellSize": 0}]})",
         {"NavMeshSurface.cellSize", "expected a number from 0.01 to 10, got 0"}},
        {"ranged field in a list of records",
         R"({"name": "A", "components": [{"type": "ParticleSystem", "bursts": [{"count": 2147483647}]}]})",
         {"ParticleSystem.bursts[0].count", "expected a number from 0 to 100000"}},
        {"endless emission", R"({"name": "A", "components": [{"type": "ParticleSystem", "rateOverTime": 1e30}]})",
         {"ParticleSystem.rateOverTime", "from 0 to 100000, got 1e+30"}},
        {"negative duration", R"({"name": "A", "components": [{"type": "BuildingDamagedEffect", "_duration": -1}]})",
         {"BuildingDamagedEffect._duration", "0 or more"}},
        {"zero mass", R"({"name": "A", "components": [{"type": "Rigidbody", "mass": 0}]})",
         {"Rigidbody.mass", "expected a number more than 0, got 0"}},
    };
    for (const ErrorCase& c : cases) {
        LoadErrors errors = LoadScene(c.objects);
        bool found = false;
        // The same match as HasError, which takes an initializer_list and so cannot be given the
        // vector of a case. The flag starts afresh for each error, so fragments spread over two
        // errors do not count.
        for (const LoadError& e : errors) {
            bool all = true;
            for (const std::string& f : c.fragments) all = all && e.ToString().find(f) != std::string::npos;
            found = found || all;
        }
        // EXPECT lets the remaining cases run after one has failed.
        EXPECT_TRUE(found) << c.what << "\n" << FormatErrors(errors);
    }
}

TEST_F(LoadErrorTest, MalformedJsonIsReportedWithLineAndColumn) {
    // The second comma is the fault. On the third line, three spaces and "layer" fill columns 1 to
    // 10, the colon is 11, the space 12, the 2 is 13 and the first comma 14, which puts the second
    // at column 15. Changing the indentation changes the expected column.
    Write("scenes/Level.json", "{\"objects\": [\n  {\"name\": \"A\",\n   \"layer\": 2,,\n  }\n]}");
    LoadErrors errors = LoadFails(0);
    // A file that does not parse gives this one error and none about its objects. The ASSERT also
    // guards the indexing below.
    ASSERT_EQ(errors.size(), 1u) << FormatErrors(errors);
    EXPECT_EQ(errors[0].file, "scenes/Level.json");
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[0].column, 15);
    EXPECT_NE(errors[0].ToString().find("scenes/Level.json:3:15: malformed JSON"), std::string::npos)
        << errors[0].ToString();
}

// Numbers beyond a double and nesting deeper than content ever needs are errors of the file,
// never an exception or a stack overflow.
TEST_F(LoadErrorTest, HugeNumbersAndDeepNestingAreMalformedJson) {
    // The largest double is about 1.8e308, so 1e999 cannot be held.
    Write("scenes/Level.json", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})");
    LoadErrors errors = LoadFails(0);
    EXPECT_TRUE(HasError(errors, {"scenes/Level.json", "malformed JSON", "number overflow"})) << FormatErrors(errors);

    // The brackets balance, so depth is the only fault of the syntax. The list starts inside three
    // levels already (object, list, object) and goes far past the limit of 64.
    std::string deep = "{\"objects\": [{\"name\": \"A\", \"tag\": " + std::string(100000, '[') +
                       std::string(100000, ']') + "}]}";
    Write("scenes/Level.json", deep);
    errors = LoadFails(0);
    EXPECT_TRUE(HasError(errors, {"scenes/Level.json", "nesting deeper than 64 levels"})) << FormatErrors(errors);
}

TEST_F(LoadErrorTest, AllErrorsOfAFileAreReportedNotOnlyTheFirst) {
    // Three faults in different places: an unknown type, a number for a string field in the next
    // component, and a dangling reference in another object. Finding all three shows that loading
    // goes on past a bad component and still resolves references afterwards.
    LoadErrors errors = LoadScene(R"({"name": "A", "components": [{"type": "Nope"}, {"type": "LifeProbe", "tag": 1}]},
                                     {"name": "B", "components": [{"type": "KindsProbe", "target": "@Z"}]})");
    EXPECT_TRUE(HasError(errors, {"unknown component type 'Nope'"}));
    EXPECT_TRUE(HasError(errors, {"LifeProbe.tag"}));
    EXPECT_TRUE(HasError(errors, {"dangling reference '@Z'"}));
}

TEST_F(LoadErrorTest, ABrokenAssetNamesItsOwnFileAndField) {
    // "@Somewhere" names no object, and need not: an asset field refuses the form of the reference
    // for next, and any scene object for holder.
    Write("assets/probes/Bad.json", R"({"type": "ProbeAsset", "counter": "many", "next": "@Somewhere", "holder": "@Somewhere"})");
    LoadErrors errors = LoadScene(R"({"name": "A", "components": [{"type": "KindsProbe", "asset": "asset:probes/Bad"}]})");
    EXPECT_TRUE(HasError(errors, {"assets/probes/Bad.json", "ProbeAsset.counter", "expected a whole number"}))
        << FormatErrors(errors);
    EXPECT_TRUE(HasError(errors, {"assets/probes/Bad.json", "ProbeAsset.next", "expected a data asset reference"}));
    EXPECT_TRUE(HasError(errors, {"assets/probes/Bad.json", "ProbeAsset.holder", "cannot refer to scene objects"}));
    // The scene reports its own error as well, which tells where the broken asset is used.
    EXPECT_TRUE(HasError(errors, {"scenes/Level.json", "object 'A'", "KindsProbe.asset", "missing or broken"}));
}

}  // namespace
}  // namespace bulwark
