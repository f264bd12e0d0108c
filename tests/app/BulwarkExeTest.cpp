/*
 * Runs the real program as a child process and judges it by its exit code, its output and the
 * files it leaves. Each run that gets as far as the preference store has its own temporary data
 * folder, so no test sees another's progress.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/BulwarkProcess.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

// Binary mode keeps the bytes as they are on disk, which the comparison with the junk text relies
// on.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BulwarkExe, HeadlessRunPrintsOneSummaryLine) {
    TempDir dir;
    BulwarkRun r = RunBulwark("--headless --seconds 2 --data-dir '" + dir.Path().string() + "'");
    EXPECT_EQ(r.code, 0) << r.output;
    // Two simulated seconds at 60 frames a second give 120 frames, however long the run really
    // takes.
    EXPECT_NE(r.output.find("frames=120 simulated_seconds=2.000"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("wall_seconds="), std::string::npos);
}

TEST(BulwarkExe, BadFlagsPrintUsageAndExitTwo) {
    // Covers an unknown flag, flags with their value left out, and values that are not numbers or
    // are out of range.
    for (const char* args : {"--bogus", "--seconds", "--seconds abc", "--seconds -1", "--seed x", "--data-dir"}) {
        BulwarkRun r = RunBulwark(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: bulwark"), std::string::npos) << args;
    }
}

TEST(BulwarkExe, BrokenPreferenceFileIsReportedAndLeftAlone) {
    TempDir dir;
    auto file = dir.Path() / "prefs.sqlite3";
    const std::string junk = "this is not a database, just some text\n";
    { std::ofstream(file, std::ios::binary) << junk; }
    BulwarkRun r = RunBulwark("--headless --seconds 1 --data-dir '" + dir.Path().string() + "'");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find(file.string()), std::string::npos) << r.output;
    // A failed start must not replace or repair the file, since it may be a player's damaged save.
    EXPECT_EQ(ReadAll(file), junk);
}

TEST(BulwarkExe, UnopenablePreferenceStoreIsReported) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "prefs.sqlite3");  // a folder where the file should be
    BulwarkRun r = RunBulwark("--headless --seconds 1 --data-dir '" + dir.Path().string() + "'");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find((dir.Path() / "prefs.sqlite3").string()), std::string::npos) << r.output;
}

}  // namespace
}  // namespace bulwark
