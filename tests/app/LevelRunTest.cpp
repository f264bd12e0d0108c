/*
 * Plays whole level runs through the program and reads them back from its output, its report and
 * its preference store. WaveLines picks out the result lines and Progress lists chosen store keys
 * as text, so two runs can be compared with plain equality. A recorded run and its replay must
 * agree in both. The remaining tests check that unsuitable replay files and flag combinations are
 * refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/SqlitePrefsStore.h"
#include "support/BulwarkProcess.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Keeps the order of the output, so the index of a line is the order in which the waves ended.
// Searching backwards from position 0 can match only at the start of a line.
std::vector<std::string> WaveLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("wave: ", 0) == 0) lines.push_back(line);
    return lines;
}

// The progress a level run leaves in the store.
std::vector<std::string> Progress(const std::filesystem::path& dir) {
    // The program has exited by the time this is called, so the store is read as the run left it.
    PrefsOpenResult opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
    EXPECT_TRUE(opened) << opened.error;
    std::vector<std::string> out;
    if (!opened) return out;
    // A fixed list, so a difference in a key not named here goes unnoticed; a new kind of progress
    // needs its key added.
    std::vector<std::string> keys = {"current_level", "last_unlocked_level_index", "last_played_scene_index",
                                     "waves_passed", "1current_wave_index", "wave_button_clicked", "wallet"};
    for (int i = 0; i < 6; ++i) keys.push_back("house" + std::to_string(i) + "_health");
    // Each value is read both as text and as a number, so the line differs whichever type the
    // store holds. A key that is missing gives "wallet=absent", which keeps it apart from a stored
    // 0 or empty text.
    for (const std::string& k : keys)
        out.push_back(k + "=" + (opened.store->HasKey(k) ? opened.store->GetString(k, "") + "/" +
                                                               std::to_string(opened.store->GetInt(k, -1))
                                                         : "absent"));
    return out;
}

TEST(LevelRun, TheBotGoesFromTheMenuIntoTheFirstLevelAndPlaysItsWavesThroughTheButtons) {
    TempDir data;
    BulwarkRun r = RunBulwark("--headless --autoplay --levels 1 --seconds 200 --seed 3 --data-dir " + Quoted(data.Path()) +
                              " --report " + Quoted(data / "report.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::vector<std::string> waves = WaveLines(r.output);
    ASSERT_GE(waves.size(), 2u) << r.output;
    // The menu's play button opened the first level; its start-wave button began each wave.
    EXPECT_EQ(waves[0].rfind("wave: level=1 wave=1 result=passed seconds=", 0), 0u) << waves[0];
    EXPECT_EQ(waves[1].rfind("wave: level=1 wave=2 result=", 0), 0u) << waves[1];
    EXPECT_NE(r.output.find("seed=3"), std::string::npos);
    // Parsing is told not to throw: a missing or broken report becomes a discarded value, which
    // the object check below turns into an ordinary test failure.
    std::ifstream in(data / "report.json");
    nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["seed"], 3);
    // The report and the printed lines must tell of the same number of waves.
    EXPECT_EQ(report["waves"].size(), waves.size());
    EXPECT_EQ(report["waves"][0]["result"], "passed");
    EXPECT_GT(report["waves"][0]["coins"].get<int>(), 0);  // kills paid into the wallet
    EXPECT_GT(report["speed"].get<double>(), 0);
    std::vector<std::string> progress = Progress(data.Path());
    // The start-wave button was pressed through the screen, so its hint is gone for good.
    EXPECT_NE(std::find_if(progress.begin(), progress.end(),
                           [](const std::string& p) { return p.rfind("wave_button_clicked=True/", 0) == 0; }),
              progress.end());
}

TEST(LevelRun, AReplayPrintsTheSameWavesAndLeavesTheSameStore) {
    // Two empty folders, so the replay starts from the same blank progress as the recorded run and
    // cannot borrow its results.
    TempDir played, replayed;
    std::filesystem::path recording = played / "run.replay";
    // A seed on which the bot passes a wave in time, so there are wave lines to compare.
    BulwarkRun r = RunBulwark("--headless --autoplay --levels 1 --seconds 150 --seed 3 --data-dir " +
                              Quoted(played.Path()) + " --record " + Quoted(recording));
    ASSERT_EQ(r.code, 0) << r.output;
    ASSERT_FALSE(WaveLines(r.output).empty()) << r.output;
    EXPECT_NE(r.output.find("seed=3"), std::string::npos);
    // No seed, level count or duration is passed: what the replay needs of these has to come from
    // the recording.
    BulwarkRun again = RunBulwark("--replay " + Quoted(recording) + " --data-dir " + Quoted(replayed.Path()));
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(WaveLines(again.output), WaveLines(r.output));
    EXPECT_EQ(Progress(replayed.Path()), Progress(played.Path()));
}

TEST(LevelRun, AReplayOfOtherContentOrNoReplayAtAllIsRefused) {
    TempDir data;
    BulwarkRun r = RunBulwark("--headless --autoplay --levels 1 --seconds 5 --data-dir " + Quoted(data.Path()) +
                              " --record " + Quoted(data / "run.replay"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(data / "run.replay");
    nlohmann::json doc = nlohmann::json::parse(in);
    // Only the content mark is changed in an otherwise good recording, so a refusal can come from
    // nothing else.
    doc["content"] = "0123456789abcdef";
    std::ofstream(data / "other.replay") << doc.dump();
    BulwarkRun other = RunBulwark("--replay " + Quoted(data / "other.replay") + " --data-dir " + Quoted(data / "b"));
    EXPECT_EQ(other.code, 1);
    EXPECT_NE(other.output.find("recorded with other content"), std::string::npos) << other.output;
    EXPECT_EQ(WaveLines(other.output).size(), 0u);

    // Valid JSON with the wrong format name, which tests the check of the format and not the JSON
    // parser.
    std::ofstream(data / "junk.replay") << "{\"format\": \"something else\"}";
    BulwarkRun junk = RunBulwark("--replay " + Quoted(data / "junk.replay") + " --data-dir " + Quoted(data / "c"));
    EXPECT_EQ(junk.code, 1);
    EXPECT_NE(junk.output.find("is not a replay of this game"), std::string::npos) << junk.output;
}

TEST(LevelRun, LevelFlagsThatDoNotGoTogetherPrintTheUsage) {
    // A replay may not be given a seed as well, zero levels is not a run, and the last case has no
    // file name after its flag.
    for (const char* args : {"--levels 2", "--autoplay --levels 0", "--record x", "--replay x --seed 3", "--report"}) {
        BulwarkRun r = RunBulwark(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: bulwark"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace bulwark
