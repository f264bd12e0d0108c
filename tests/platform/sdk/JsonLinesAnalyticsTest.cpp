/*
 * Drives the analytics writer against real files in a temporary folder and compares what lands
 * there as exact text, line by line. LogEvent just queues; Flush appends one JSON object per
 * queued event. The last test makes the write impossible and checks that the queue survives it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalyticsTest, EventsReachTheFileOnlyOnFlushAndAppend) {
    TempDir dir;
    // The test does not create the sub folder, so the first Flush has to.
    const auto file = dir / "sub" / ANALYTICS_FILE_NAME;
    JsonLinesAnalytics analytics(file);
    analytics.LogEvent("level_start", {{"level", 3}, {"mode", std::string("endless")}});
    analytics.LogEvent("level_finish", {{"result", std::string("win")}, {"time", 12.5}});
    EXPECT_FALSE(std::filesystem::exists(file));
    analytics.Flush();
    analytics.LogEvent("empty", {});
    analytics.Flush();
    // Nothing is pending here, so three flushes still leave three lines.
    analytics.Flush();
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{
                                   R"({"event":"level_start","params":{"level":3,"mode":"endless"}})",
                                   R"({"event":"level_finish","params":{"result":"win","time":12.5}})",
                                   R"({"event":"empty","params":{}})",
                               }));
}

TEST(JsonLinesAnalyticsTest, TextIsEscaped) {
    TempDir dir;
    JsonLinesAnalytics analytics(dir / ANALYTICS_FILE_NAME);
    analytics.LogEvent("say \"hi\"\n", {{"k\\", std::string("line\nbreak")}});
    analytics.Flush();
    // The line breaks must be written as a backslash and an n. A raw one would split the record,
    // and ReadLines would return more than one line.
    EXPECT_EQ(ReadLines(dir / ANALYTICS_FILE_NAME),
              std::vector<std::string>{R"({"event":"say \"hi\"\n","params":{"k\\":"line\nbreak"}})"});
}

TEST(JsonLinesAnalyticsTest, AFailedWriteIsReportedAndLosesNothing) {
    TempDir dir;
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    const auto file = dir / "blocker" / ANALYTICS_FILE_NAME;
    JsonLinesAnalytics analytics(file);
    analytics.LogEvent("level_start", {{"level", 1}});
    LogCapture capture;
    analytics.Flush();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
    // The event stays queued, so a later Flush can try it again.
    EXPECT_EQ(analytics.PendingCount(), 1u);
}

}  // namespace
}  // namespace bulwark
