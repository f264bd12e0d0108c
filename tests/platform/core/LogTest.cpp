/*
 * Checks that log lines reach the receiver installed last and that the one before it comes back
 * afterwards. Log is reached through static calls, so the tests put it back as they found it: a
 * capture does so when its scope ends, while a sink set by hand has to be restored explicitly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace bulwark {
namespace {

TEST(Log, CaptureCollectsLinesWithTheirLevels) {
    LogCapture capture;
    Log::Info("loaded 3 waves");
    Log::Warning("slow frame");
    Log::Error("missing template 'Archer'");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[2].text, "missing template 'Archer'");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Archer'"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "'Archer'")) << "the level must match too";
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, NestedCapturesTakeTurnsAndRestoreTheOuterOne) {
    LogCapture outer;
    Log::Info("a");
    {
        LogCapture inner;
        Log::Info("b");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Log::Info("c");
    ASSERT_EQ(outer.Lines().size(), 2u);
    EXPECT_EQ(outer.Lines()[1].text, "c");
}

TEST(Log, CustomSinkReceivesLinesUntilReplaced) {
    std::vector<std::string> got;
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view text) {
        got.push_back(std::string(LogLevelName(level)) + ":" + std::string(text));
    });
    Log::Warning("w");
    // Restoring comes before the capture is made, so "e" goes to the capture and got keeps its
    // single entry.
    Log::SetSink(std::move(previous));
    LogCapture capture;
    Log::Error("e");
    EXPECT_EQ(got, (std::vector<std::string>{"warning:w"}));
    EXPECT_EQ(capture.Lines().size(), 1u);
}

}  // namespace
}  // namespace bulwark
