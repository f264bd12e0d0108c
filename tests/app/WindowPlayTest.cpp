#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenSystem.h"
#include "support/TempDir.h"
#include "support/WindowSession.h"

namespace bulwark {
namespace {

using test::WindowSession;

struct PointerLine {
    std::string what;
    int x = 0, y = 0;
    long frame = 0;
    bool hasHero = false;
    float heroX = 0, heroZ = 0;
};

std::vector<PointerLine> PointerLines(const std::string& output) {
    std::vector<PointerLine> lines;
    static const std::regex line(R"(pointer (down|up) at (-?\d+),(-?\d+) frame (\d+)( hero at (-?[\d.]+),(-?[\d.]+))?)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        PointerLine l{m[1], std::stoi(m[2]), std::stoi(m[3]), std::stol(m[4])};
        if (m[5].matched) {
            l.hasHero = true;
            l.heroX = std::stof(m[6]);
            l.heroZ = std::stof(m[7]);
        }
        lines.push_back(l);
    }
    return lines;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where Level 1's start-wave button is in a 540 x 960 window (pixels from the top-left, as
// xdotool counts them), found by laying the level out the way the game does.
Vector2 StartWaveButtonInWindow() {
    Engine engine;
    MemoryPrefsStore prefs;
    engine.SetPrefsStore(&prefs);
    engine.System<ScreenSystem>().SetResolution(540, 960);
    LoadErrors errors;
    EXPECT_TRUE(SceneManager::LoadSceneNow(engine, 1, errors)) << FormatErrors(errors);
    GameObject* button = engine.ActiveScene().Find("LevelHud/Canvas/Gameplay/StartWave");
    EXPECT_NE(button, nullptr);
    if (!button) return {};
    const Vector2 centre = button->GetComponent<Image>()->ScreenRect().Center();
    return {centre.x, 960 - centre.y};
}

// The game as a person plays it, on a real (virtual) display with the real pointer: a press, a
// drag of 100 px to the right and a release steer the hero to the right (the finger's down and
// up reach the game in its pixels, origin bottom-left); then a click on the start-wave button
// begins the first wave, which the game reports to analytics.
TEST(WindowPlay, DragWalksTheHeroRightAndClickingStartWaveBeginsTheWave) {
    if (!WindowSession::Available()) GTEST_SKIP() << "xvfb-run and xdotool are not installed (scripts/setup)";
    const Vector2 start = StartWaveButtonInWindow();
    TempDir data;
    const std::string play =
        "xdotool mousemove --window $WINDOW 200 600 mousedown 1\n"
        "sleep 0.15\n"
        "for x in 210 220 230 240 250 260 270 280 290 300; do xdotool mousemove --window $WINDOW $x 600; sleep 0.05; done\n"
        "sleep 0.6\n"
        "xdotool mouseup 1\n"
        // The button shows once the level's countdown has said "GO!".
        "sleep 3\n"
        "xdotool mousemove --window $WINDOW " + std::to_string(static_cast<int>(start.x)) + " " +
        std::to_string(static_cast<int>(start.y)) + " click 1\n"
        "sleep 0.5\n";
    WindowSession s = WindowSession::Run("--scene 1 --seconds 7 --log-input --data-dir '" + data.Path().string() + "'", play);
    ASSERT_EQ(s.code, 0) << s.driverOutput << s.output;
    const auto lines = PointerLines(s.output);
    ASSERT_GE(lines.size(), 4u) << s.output;
    EXPECT_EQ(lines[0].what, "down");
    EXPECT_EQ(lines[0].x, 200);
    EXPECT_EQ(lines[0].y, 960 - 600);
    EXPECT_EQ(lines[1].what, "up");
    EXPECT_EQ(lines[1].x, 300);
    EXPECT_EQ(lines[1].y, 960 - 600);
    EXPECT_GT(lines[1].frame, lines[0].frame + 5) << "the finger was held over several frames";
    ASSERT_TRUE(lines[0].hasHero && lines[1].hasHero) << s.output;
    EXPECT_GT(lines[1].heroX, lines[0].heroX + 1.0f) << "the hero walked right\n" << s.output;
    EXPECT_NEAR(lines[1].heroZ, lines[0].heroZ, 0.5f) << "and only right\n" << s.output;
    EXPECT_NE(ReadAll(data / "analytics.jsonl").find("\"level_start\""), std::string::npos)
        << "the start-wave button's press began no wave\n" << s.output;
}

double SummaryValue(const std::string& output, const std::string& key) {
    const auto at = output.find(key + "=");
    return at == std::string::npos ? -1 : std::atof(output.c_str() + at + key.size() + 1);
}

// Esc pauses the game where it stands: no frame is stepped (game time stops while real time
// goes on) and a click given while paused never reaches the game; Esc again plays on.
TEST(WindowPlay, EscPausesAndResumesAndDropsInputGivenMeanwhile) {
    if (!WindowSession::Available()) GTEST_SKIP() << "xvfb-run and xdotool are not installed (scripts/setup)";
    TempDir data;
    const std::string pauseAndClick =
        "xdotool windowfocus --sync $WINDOW\n"
        "xdotool key Escape\n"
        "sleep 0.5\n"
        "xdotool mousemove --window $WINDOW 270 480 click 1\n"
        "sleep 2\n"
        "xdotool key Escape\n"
        "sleep 0.5\n";
    WindowSession s =
        WindowSession::Run("--scene 1 --seconds 5 --log-input --data-dir '" + data.Path().string() + "'", pauseAndClick);
    ASSERT_EQ(s.code, 0) << s.driverOutput << s.output;
    const double simulated = SummaryValue(s.output, "simulated_seconds"), wall = SummaryValue(s.output, "wall_seconds");
    ASSERT_GT(wall, 0) << s.output;
    EXPECT_LT(simulated, wall - 2.0) << "about 2.5 s were spent paused\n" << s.output;
    EXPECT_GT(simulated, 0.5) << "the game ran before and after the pause\n" << s.output;
    EXPECT_TRUE(PointerLines(s.output).empty()) << "the click given while paused reached the game\n" << s.output;
}

}  // namespace
}  // namespace bulwark
