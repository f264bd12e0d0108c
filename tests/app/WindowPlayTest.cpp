#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/TempDir.h"
#include "support/WindowSession.h"

namespace bulwark {
namespace {

using test::WindowSession;

struct PointerLine {
    std::string what;
    int x = 0, y = 0;
    long frame = 0;
};

std::vector<PointerLine> PointerLines(const std::string& output) {
    std::vector<PointerLine> lines;
    static const std::regex line(R"(pointer (down|up) at (-?\d+),(-?\d+) frame (\d+))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        lines.push_back({(*it)[1], std::stoi((*it)[2]), std::stoi((*it)[3]), std::stol((*it)[4])});
    return lines;
}

// The real pointer on a real (virtual) display: a press, a drag of 100 px to the right and a
// release reach the game as the finger's down and up, in the game's pixels with the origin at
// the bottom-left, frames apart.
TEST(WindowPlay, MousePressDragAndReleaseReachTheGameAsTheFinger) {
    if (!WindowSession::Available()) GTEST_SKIP() << "xvfb-run and xdotool are not installed (scripts/setup)";
    TempDir data;
    const std::string drag =
        "xdotool mousemove --window $WINDOW 200 600 mousedown 1\n"
        "sleep 0.15\n"
        "for x in 210 220 230 240 250 260 270 280 290 300; do xdotool mousemove --window $WINDOW $x 600; sleep 0.03; done\n"
        "sleep 0.2\n"
        "xdotool mouseup 1\n";
    WindowSession s = WindowSession::Run("--scene 1 --seconds 4 --log-input --data-dir '" + data.Path().string() + "'", drag);
    ASSERT_EQ(s.code, 0) << s.driverOutput << s.output;
    const auto lines = PointerLines(s.output);
    ASSERT_EQ(lines.size(), 2u) << s.output;
    EXPECT_EQ(lines[0].what, "down");
    EXPECT_EQ(lines[0].x, 200);
    EXPECT_EQ(lines[0].y, 960 - 600);
    EXPECT_EQ(lines[1].what, "up");
    EXPECT_EQ(lines[1].x, 300);
    EXPECT_EQ(lines[1].y, 960 - 600);
    EXPECT_GT(lines[1].frame, lines[0].frame + 5) << "the finger was held over several frames";
    EXPECT_NE(s.output.find("frames="), std::string::npos) << s.output;
}

}  // namespace
}  // namespace bulwark
