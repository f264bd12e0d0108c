/*
 * Runs the built game as a separate process and judges its window flags from outside, by exit
 * code, printed text and files left behind. A screenshot run has to end with 0 although no display
 * is there, a windowed run without a display with 1, and malformed flags with 2 and the usage
 * text.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/BulwarkProcess.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

// Single quotes keep a path with spaces in one piece for the shell; the path must hold no single
// quote itself.
std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(WindowFlags, ScreenshotIsDrawnOffScreenWithoutAnyDisplay) {
    TempDir dir;
    const auto png = dir / "shot.png";
    // The display is taken away: the picture must not need one.
    const int code = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(BULWARK_EXE) +
                                  " --scene 1 --screenshot " + Quoted(png) + " --frames 3 --size 270x480 --data-dir " +
                                  Quoted(dir / "data") + " >/dev/null 2>&1")
                                     .c_str());
    ASSERT_EQ(code, 0);
    test::Picture picture = test::Picture::Load(png);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.width, 270);
    EXPECT_EQ(picture.height, 480);
}

TEST(WindowFlags, WithoutADisplayTheWindowedGameSaysSoAndExitsOne) {
    TempDir dir;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(BULWARK_EXE) +
                                " --scene 1 --seconds 1 --data-dir " + Quoted(dir / "data") + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
    // pclose waits for the child and gives back a wait status, not an exit code, so WEXITSTATUS
    // means something only if WIFEXITED holds.
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    // Nothing was opened or written before giving up.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.sqlite3"));
}

TEST(WindowFlags, MalformedWindowFlagsPrintUsageAndExitTwo) {
    // The list mixes missing values, half-given sizes and numbers out of range.
    for (const char* args : {"--fps 45", "--fps", "--size 10x10", "--size 540", "--size x960", "--frames 0",
                             "--frames -3", "--screenshot"}) {
        BulwarkRun r = RunBulwark(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.output.find("usage:"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace bulwark
