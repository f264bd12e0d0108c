/*
 * Checks two answers to a broken expectation: BULWARK_ASSERT ends the program, while the guards
 * log an error, leave the method and let the program go on. Guarded uses both guard forms, one
 * returning nothing and one returning a fallback value.
 */
#include <gtest/gtest.h>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {
namespace {

// Counts what a content-made object lacks the way game components guard their editor fields.
class Guarded : public Component {
public:
    GameObject* needed = nullptr;
    int ran = 0;
    void Use() {
        BULWARK_GUARD(needed, "has no needed object");
        ++ran;
    }
    int Value() {
        BULWARK_GUARD_OR(needed, "cannot give a value without its object", -1);
        return 7;
    }
};

TEST(AssertDeathTest, AFailedAssertStopsTheProgramNamingThePlace) {
    int size = 2;
    // The statement dies in a child process, so the test itself goes on. The expected text is a
    // regular expression, hence the escaped parentheses.
    EXPECT_DEATH(BULWARK_ASSERT(size > 3, "needs four slots"), "Assertion failed: needs four slots \\(size > 3\\)");
    BULWARK_ASSERT(size == 2, "holds");
}

TEST(GuardTest, LogsOncePerObjectAndReturns) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Guards");
    GameObject& root = scene.CreateObject("Level");
    auto& a = scene.CreateObject("A", &root).AddComponent<Guarded>();
    auto& b = scene.CreateObject("B", &root).AddComponent<Guarded>();
    LogCapture log;
    a.Use();
    a.Use();
    b.Use();
    EXPECT_EQ(a.ran + b.ran, 0);
    EXPECT_EQ(a.Value(), -1);
    // Four failed guards give three lines: the second a.Use() is silent, but a.Value() still logs,
    // so one guard's report does not silence another on the same object.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("on 'Level/A': has no needed object"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[1].text.find("'Level/B'"), std::string::npos);
    EXPECT_NE(log.Lines()[2].text.find("cannot give a value"), std::string::npos);
    a.needed = &root;
    a.Use();
    EXPECT_EQ(a.ran, 1);
    EXPECT_EQ(a.Value(), 7);
}

}  // namespace
}  // namespace bulwark
