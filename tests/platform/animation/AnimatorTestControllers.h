/*
 * Supplies animator tests with one two-layer controller, written as JSON text, and a helper that
 * turns such text into a shared controller. In the text, "Die" takes the base layer to Dead from
 * any state, while "Attack" moves the second layer between Empty and Swing, and a "Combo" above 2
 * leads on to Finisher. A test passes the text to ParseController and works with the result.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/AnimatorController.h"

namespace bulwark::test {

// A base layer that idles (a "Tick" event mid-loop) or dies on a trigger, and an attack layer
// that swings while "Attack" is set, at the "AttackSpeed" multiplier.
inline constexpr const char* kFighterController = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Attack", "type": "bool"},
    {"name": "AttackSpeed", "type": "float", "default": 1},
    {"name": "Die", "type": "trigger"},
    {"name": "Combo", "type": "int"}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "blend": {"parameter": "Speed", "motions": [
          {"clip": "Idle", "length": 1, "threshold": 0, "events": [{"time": 0.5, "function": "Tick"}]},
          {"clip": "Walk", "length": 0.5, "threshold": 1, "events": [{"time": 0.1, "function": "Step"}]}]},
        "loop": true},
       {"name": "Dead", "clip": "Die", "length": 2}
     ],
     "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}], "duration": 0}]},
    {"name": "Attack", "weight": 0,
     "states": [
       {"name": "Empty", "clip": "None", "length": 1, "loop": true,
        "transitions": [{"to": "Swing", "conditions": [{"parameter": "Attack", "mode": "if"}], "duration": 0}]},
       {"name": "Swing", "clip": "Swing", "length": 1, "loop": true, "speedParameter": "AttackSpeed",
        "events": [{"time": 0.25, "function": "Hit"}, {"time": 0.5, "function": "Shot", "int": 1}],
        "transitions": [{"to": "Empty", "conditions": [{"parameter": "Attack", "mode": "ifNot"}], "duration": 0},
                        {"to": "Finisher", "conditions": [{"parameter": "Combo", "mode": "greater", "value": 2}],
                         "exitTime": 0.9, "duration": 0}]},
       {"name": "Finisher", "clip": "Finisher", "length": 0.5,
        "transitions": [{"to": "Empty", "exitTime": 1, "duration": 0}]}
     ]}
  ]
})";

// Errors are gathered into one message, so a faulty text shows all that the parser reported in a
// single failure.
inline std::shared_ptr<const AnimatorController> ParseController(const char* json) {
    auto result = AnimatorController::Parse(json, "animators/Test.json");
    std::string all;
    for (const auto& e : result.errors) all += e + "\n";
    // An EXPECT records the failure and goes on, so the caller still receives whatever controller
    // the parser left. An ASSERT would not compile here, since it needs a function that returns
    // void.
    EXPECT_TRUE(result.errors.empty()) << all;
    return result.controller;
}

}  // namespace bulwark::test
