/*
 * Checks how controller JSON becomes an AnimatorController. Parse gives back either a controller
 * or a list of error lines; the first test feeds it broken text and looks for the words that lead
 * an author to the fault, the second reads a good controller back. The last test goes through
 * AnimationSystem, which finds files by name in a directory and hands out the same controller for
 * a name asked for twice.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AnimatorTestControllers.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

// Puts the two pieces into a controller with a single layer named Base. Each piece is the inside
// of a JSON array: objects parted by commas, or an empty string for none.
std::string Wrap(const std::string& params, const std::string& states) {
    return R"({"parameters": [)" + params + R"(], "layers": [{"name": "Base", "states": [)" + states + "]}]}";
}

// One broken controller and what its errors must say. The fragments may be spread over several
// lines, but each must stand whole within one.
struct BadCase {
    const char* what;
    std::string json;
    std::vector<std::string> fragments;  // each must be in one error line
};

TEST(AnimatorControllerTest, MalformedFilesNameFileLayerAndState) {
    const std::string idle = R"({"name": "Idle", "clip": "Idle", "length": 1})";
    // Each case is meant to fail for its own reason. The misspelt field gives two complaints at
    // once: the unknown name, and the length that is therefore missing. The number too large for a
    // double and the 5000 nested arrays must come back as ordinary errors, the arrays because they
    // pass the limit of 64 levels.
    const BadCase cases[] = {
        {"unknown parameter type", Wrap(R"({"name": "Speed", "type": "double"})", idle),
         {"animators/Bad.json", "parameter 0 \"Speed\"", "unknown parameter type \"double\""}},
        {"transition to a missing state",
         Wrap("", R"({"name": "Idle", "clip": "Idle", "length": 1, "transitions": [{"to": "Run", "exitTime": 1}]})"),
         {"animators/Bad.json", "layer \"Base\"", "state \"Idle\"", "transition 0", "missing state \"Run\""}},
        {"event with no handler name",
         Wrap("", R"({"name": "Idle", "clip": "Idle", "length": 1, "events": [{"time": 0.5}]})"),
         {"animators/Bad.json", "layer \"Base\"", "state \"Idle\"", "event 0", "no handler name"}},
        {"condition on a missing parameter",
         Wrap("", R"({"name": "Idle", "clip": "Idle", "length": 1, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Go"}]}]})"),
         {"layer \"Base\"", "state \"Idle\"", "missing parameter \"Go\""}},
        {"speed parameter of the wrong type",
         Wrap(R"({"name": "Fast", "type": "bool"})", R"({"name": "Idle", "clip": "Idle", "length": 1, "speedParameter": "Fast"})"),
         {"state \"Idle\"", "\"Fast\" is not a float"}},
        {"a condition mode that does not fit", 
         Wrap(R"({"name": "Go", "type": "trigger"})", R"({"name": "Idle", "clip": "Idle", "length": 1, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Go", "mode": "greater", "value": 1}]}]})"),
         {"state \"Idle\"", "does not fit"}},
        {"a misspelt field", Wrap("", R"({"name": "Idle", "clip": "Idle", "lenght": 1})"),
         {"state \"Idle\"", "unknown field \"lenght\"", "missing length"}},
        {"not JSON", "{\"layers\": [", {"animators/Bad.json", "not valid JSON"}},
        {"a number beyond a double", Wrap("", R"({"name": "Idle", "clip": "Idle", "length": 1e999})"),
         {"animators/Bad.json", "not valid JSON", "number overflow"}},
        {"nesting deeper than content needs", "{\"layers\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
         {"animators/Bad.json", "nesting deeper than 64 levels"}},
        {"an int default beyond int", Wrap(R"({"name": "Count", "type": "int", "default": 1e30})", R"({"name": "Idle", "clip": "Idle", "length": 1})"),
         {"default: expected a whole number, got 1e+30"}},
    };
    for (const BadCase& c : cases) {
        // The second argument is the name that error lines use for the file; nothing is read from
        // disk here.
        auto result = AnimatorController::Parse(c.json, "animators/Bad.json");
        EXPECT_EQ(result.controller, nullptr) << c.what;
        // Must come before the loop, since its message calls front() on the errors, which needs at
        // least one.
        ASSERT_FALSE(result.errors.empty()) << c.what;
        for (const std::string& f : c.fragments) {
            bool found = false;
            for (const std::string& line : result.errors) found = found || line.find(f) != std::string::npos;
            EXPECT_TRUE(found) << c.what << ": no error mentions " << f << "; first: " << result.errors.front();
        }
    }
}

TEST(AnimatorControllerTest, ReadsLayersStatesAndTransitions) {
    auto c = test::ParseController(test::kFighterController);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Layers().size(), 2u);
    const AnimatorControllerLayer& attack = c->Layers()[1];
    EXPECT_FLOAT_EQ(attack.defaultWeight, 0);
    // FindState gives an index into the layer's states, negative when there is none, so it is
    // checked before the cast to size_t.
    int swing = attack.FindState(AnimatorStringToHash("Swing"));
    ASSERT_GE(swing, 0);
    const AnimatorState& s = attack.states[static_cast<size_t>(swing)];
    EXPECT_TRUE(s.loop);
    // Parameters are referred to by position: 2 is the third one in the controller's list.
    EXPECT_EQ(s.speedParameter, 2);
    ASSERT_EQ(s.motions.size(), 1u);
    EXPECT_EQ(s.motions[0].events[1].function, "Shot");
    EXPECT_EQ(s.motions[0].events[1].intParameter, 1);
    // The destination named in the JSON has been resolved to a state index in the same layer.
    EXPECT_EQ(s.transitions[1].destination, attack.FindState(AnimatorStringToHash("Finisher")));
    EXPECT_TRUE(s.transitions[1].hasExitTime);
    EXPECT_FALSE(s.transitions[0].hasExitTime);
}

TEST(AnimatorControllerTest, SystemLoadsEachFileOnceAndReportsMissingOnes) {
    TempDir dir;
    {
        // The inner scope closes the stream, so the text is flushed to disk before the system
        // reads it.
        std::ofstream out(dir.Path() / "Fighter.json");
        out << test::kFighterController;
    }
    Engine engine;
    auto& system = engine.System<AnimationSystem>();
    // Must precede the loads, which look for the name plus .json in this directory.
    system.SetControllerDirectory(dir.Path());
    auto first = system.LoadController("Fighter");
    auto second = system.LoadController("Fighter");
    ASSERT_NE(first.controller, nullptr);
    // Pointer equality, not equal content: the second call did not parse the file again.
    EXPECT_EQ(first.controller, second.controller);
    auto missing = system.LoadController("Nobody");
    EXPECT_EQ(missing.controller, nullptr);
    ASSERT_EQ(missing.errors.size(), 1u);
    // The error gives the path under animators/, not the temporary directory that was really
    // searched.
    EXPECT_NE(missing.errors[0].find("animators/Nobody.json"), std::string::npos);
    // A name that climbs out of the directory yields no controller.
    EXPECT_EQ(system.LoadController("../escape").controller, nullptr);
}

}  // namespace
}  // namespace bulwark
