/*
 * Checks that marked objects survive a scene load and that buffered analytics events reach their
 * file when the app quits. The buffer component also keeps its object alive, so it is still there
 * to handle the quit after the scene that created it has been replaced.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/DontDestroy.h"
#include "foundation/EventsBuffer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

TEST(DontDestroyTest, KeepsItsObjectAcrossSceneLoads) {
    Engine engine;
    Scene& first = engine.LoadEmptyScene("First");
    GameObject& kept = first.CreateObject("Music");
    kept.AddComponent<DontDestroy>();
    GameObject& buffer = first.CreateObject("Buffer");
    buffer.AddComponent<EventsBuffer>();
    // The watch can still be asked once the object is destroyed, which a plain reference could
    // not.
    LifeWatch plain = first.CreateObject("Plain").Life();
    engine.LoadEmptyScene("Second");
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_TRUE(buffer.IsAlive());
    EXPECT_FALSE(plain.IsAlive());
    EXPECT_EQ(&kept.GetScene(), &engine.PersistentScene());
}

TEST(EventsBufferTest, SendsTheBufferedEventsWhenTheAppQuits) {
    TempDir dir;
    // Declared before the engine, which is given a pointer to it, so it is destroyed after the
    // engine.
    JsonLinesAnalytics analytics(dir / ANALYTICS_FILE_NAME);
    Engine engine;
    engine.System<AnalyticsService>().SetSdk(&analytics);
    engine.LoadEmptyScene("Menu").CreateObject("Buffer").AddComponent<EventsBuffer>();
    // Replaces the scene that made the buffer; the quit below reaches it only because it survived
    // this load.
    engine.LoadEmptyScene("Level");
    analytics.LogEvent("level_start", {{"level", 1}});
    engine.SendApplicationQuit();
    EXPECT_EQ(analytics.PendingCount(), 0u);
    std::ifstream in(dir / ANALYTICS_FILE_NAME);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, R"({"event":"level_start","params":{"level":1}})");
}

TEST(EventsBufferTest, QuitWithoutAnAnalyticsSdkIsHarmless) {
    Engine engine;
    engine.LoadEmptyScene("Menu").CreateObject("Buffer").AddComponent<EventsBuffer>();
    engine.SendApplicationQuit();
    EXPECT_EQ(AnalyticsService::Current(), nullptr);
}

}  // namespace
}  // namespace bulwark
