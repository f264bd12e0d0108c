#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "support/TempDir.h"

namespace bulwark {
namespace {

struct ExeResult {
    int code = -1;
    std::string output;  // stdout and stderr together
};

ExeResult RunBulwark(const std::string& args) {
    std::string command = std::string(BULWARK_EXE) + " " + args + " 2>&1";
    ExeResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) result.output.append(buf.data(), n);
    int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BulwarkExe, HeadlessRunPrintsOneSummaryLine) {
    TempDir dir;
    ExeResult r = RunBulwark("--headless --seconds 2 --data-dir '" + dir.Path().string() + "'");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("frames=120 simulated_seconds=2.000"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("wall_seconds="), std::string::npos);
}

TEST(BulwarkExe, BadFlagsPrintUsageAndExitTwo) {
    for (const char* args : {"--bogus", "--seconds", "--seconds abc", "--seconds -1", "--seed x", "--data-dir"}) {
        ExeResult r = RunBulwark(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: bulwark"), std::string::npos) << args;
    }
}

TEST(BulwarkExe, BrokenPreferenceFileIsReportedAndLeftAlone) {
    TempDir dir;
    auto file = dir.Path() / "prefs.sqlite3";
    const std::string junk = "this is not a database, just some text\n";
    { std::ofstream(file, std::ios::binary) << junk; }
    ExeResult r = RunBulwark("--headless --seconds 1 --data-dir '" + dir.Path().string() + "'");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find(file.string()), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(file), junk);
}

TEST(BulwarkExe, UnopenablePreferenceStoreIsReported) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "prefs.sqlite3");  // a folder where the file should be
    ExeResult r = RunBulwark("--headless --seconds 1 --data-dir '" + dir.Path().string() + "'");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find((dir.Path() / "prefs.sqlite3").string()), std::string::npos) << r.output;
}

}  // namespace
}  // namespace bulwark
