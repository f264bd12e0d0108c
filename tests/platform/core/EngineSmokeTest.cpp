/*
 * Takes one component through its life, from being added, through frames and a timed wait, to its
 * destruction, and checks that an Event drops a listener whose component is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/events/Event.h"

namespace bulwark {
namespace {

// Shared by the whole process, so a test that reads it clears it first.
std::vector<std::string> g_calls;

struct Probe : Component {
    // Set in AddComponent's callback, which runs before Awake; otherwise the first entry would
    // lack its prefix.
    std::string tag;
    int waits = 0;
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
    Routine Wait() {
        co_await WaitForSeconds{1.0f};
        ++waits;
    }
};

TEST(EngineSmoke, LifecycleRoutineAndDestroy) {
    g_calls.clear();
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Test");
    GameObject& a = scene.CreateObject("A");
    auto& p = a.AddComponent<Probe>([](Probe& pr) { pr.tag = "a"; });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.StepFrames(1);
    EXPECT_EQ(g_calls.back(), "a.Update");
    p.StartCoroutine(p.Wait());
    // The wait begins after frame 1. At 1/60 s a frame, 59 frames make about 0.983 s, and the 60th
    // completes the second.
    engine.StepFrames(59);
    EXPECT_EQ(p.waits, 0);
    engine.StepFrames(1);
    EXPECT_EQ(p.waits, 1);
    g_calls.clear();
    // Destruction waits for the end of the next frame, so the component still gets a last Update.
    Destroy(a);
    engine.StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST(EngineSmoke, EventSkipsDeadListener) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Test");
    Event<int> ev;
    int sum = 0;
    GameObject& a = scene.CreateObject("A");
    auto& p = a.AddComponent<Probe>();
    // The component passed first ties the callback to its life. After the destroy, Raise(3) adds
    // nothing and the sum stays 2, not 5.
    ev.Add(&p, [&](int v) { sum += v; });
    ev.Raise(2);
    Destroy(a);
    engine.StepFrames(1);
    ev.Raise(3);
    EXPECT_EQ(sum, 2);
}

}  // namespace
}  // namespace bulwark
