/*
 * Runs the game's --siege mode as a process and checks its printed report, its exit codes and what
 * it leaves in the preference store. Parse turns the output into a SiegeOutput, which the tests
 * compare between runs. Since a siege saves building healths, runs that must start from a whole
 * castle each get their own data directory, and only the test of a resumed siege shares one on
 * purpose. Fixed seeds make the fall times comparable from run to run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/BulwarkProcess.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// What `bulwark --siege` printed: the buildings that fell with their times, and the summary
// line's key=value pairs.
struct SiegeOutput {
    // Names and seconds in the order they were printed.
    std::vector<std::pair<std::string, double>> fallen;
    std::map<std::string, std::string> summary;
    // Stays -1 when no fall was printed, which is why the tests check for 0 or more before relying
    // on it.
    double castleFellAt = -1;
};

// Picks out three kinds of line by how they begin and ignores all others, so extra output does no
// harm. If a line is missing, its field keeps its starting value.
SiegeOutput Parse(const std::string& output) {
    SiegeOutput parsed;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first, name, at;
        words >> first;
        if (first == "fallen:") {
            double seconds = 0;
            // Reads "fallen: <name> at <seconds>". The word "at" is read only to step over it, and
            // a name with a space in it would break the parse.
            words >> name >> at >> seconds;
            parsed.fallen.emplace_back(name, seconds);
        } else if (line.rfind("castle fell at ", 0) == 0) {
            // 15 is the length of "castle fell at ", and atof stops at the first character after
            // the number.
            parsed.castleFellAt = std::atof(line.c_str() + 15);
        } else if (line.rfind("enemies_spawned=", 0) == 0) {
            // Splits each word at its first "=", so "waves_begun=1/3" is stored as waves_begun
            // with the value 1/3. A word without "=" is stored with itself as both key and value,
            // because npos + 1 wraps round to 0.
            for (std::istringstream pairs(line); pairs >> first;)
                parsed.summary[first.substr(0, first.find('='))] = first.substr(first.find('=') + 1);
        }
    }
    return parsed;
}

TEST(SiegeFlag, Level1FallsToItsFirstWaveAndTheSummarySaysWhatFellWhen) {
    TempDir data;
    BulwarkRun r = RunBulwark("--headless --scene 1 --siege --seed 11 --data-dir " + Quoted(data.Path()));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("siege: scene Level1, 5 buildings, 3 waves"), std::string::npos) << r.output;
    SiegeOutput out = Parse(r.output);
    ASSERT_EQ(out.fallen.size(), 5u) << r.output;
    for (size_t i = 1; i < out.fallen.size(); ++i) EXPECT_LE(out.fallen[i - 1].second, out.fallen[i].second);
    // The castle falls at the moment its last building does.
    EXPECT_DOUBLE_EQ(out.castleFellAt, out.fallen.back().second);
    EXPECT_EQ(out.summary["buildings_fallen"], "5/5");
    EXPECT_EQ(out.summary["waves_begun"], "1/3") << "nothing kills enemies, so the first wave never completes";
    // A key missing from the summary reads as an empty string, which atoi turns into 0, so this
    // check fails then too.
    EXPECT_GT(std::atoi(out.summary["enemies_spawned"].c_str()), 0);
    EXPECT_GT(std::atoi(out.summary["frames"].c_str()), 60);
    // Only its presence is checked, as real time differs from run to run.
    EXPECT_NE(out.summary.count("wall_seconds"), 0u);
}

// A siege cut short keeps what fell in the preference store (a building's fall saves every
// building's health), so the next run's castle starts without it. The runs share a seed, so
// they fall alike up to the cut.
TEST(SiegeFlag, ATimeLimitStopsTheSiegeAndTheNextRunStartsFromWhatWasSaved) {
    TempDir fresh, kept;
    SiegeOutput whole = Parse(RunBulwark("--headless --scene 1 --siege --seed 11 --data-dir " + Quoted(fresh.Path())).output);
    ASSERT_EQ(whole.fallen.size(), 5u);
    // Halfway between the second and third fall: with falls at 20 and 24 seconds the cut would be
    // at 22, leaving two buildings down and three standing.
    const double cut = (whole.fallen[1].second + whole.fallen[2].second) / 2;
    ASSERT_GT(whole.fallen[2].second - whole.fallen[1].second, 0.1) << "two falls too close to cut between";

    // The same seed as the whole run, so the cut falls between the same two falls.
    std::string common = "--headless --scene 1 --siege --seed 11 --data-dir " + Quoted(kept.Path());
    BulwarkRun first = RunBulwark(common + " --seconds " + std::to_string(cut));
    ASSERT_EQ(first.code, 0) << first.output;
    EXPECT_NE(first.output.find("castle stands after"), std::string::npos) << first.output;
    SiegeOutput cutShort = Parse(first.output);
    ASSERT_EQ(cutShort.fallen.size(), 2u) << first.output;
    EXPECT_EQ(cutShort.summary["buildings_fallen"], "2/5");

    // Runs in the same data directory without a time limit, so it picks up the saved healths and
    // goes on to the end.
    BulwarkRun second = RunBulwark(common);
    ASSERT_EQ(second.code, 0) << second.output;
    EXPECT_NE(second.output.find("5 buildings (2 down from the saved healths)"), std::string::npos) << second.output;
    SiegeOutput rest = Parse(second.output);
    ASSERT_EQ(rest.fallen.size(), 3u) << second.output;
    // Buildings already down must not be reported as falling again.
    for (const auto& [name, at] : rest.fallen)
        for (const auto& [gone, when] : cutShort.fallen) EXPECT_NE(name, gone) << "fell in the run before";
    EXPECT_GE(rest.castleFellAt, 0) << second.output;
}

// A crowd stands by the portals as the siege begins: it is counted among the spawned enemies
// and brings the castle down well before the first wave alone does; the same seed gives the
// same siege.
TEST(SiegeFlag, ACrowdJoinsTheSiegeAndRunsAlikeWithTheSameSeed) {
    // Three directories, because a siege run on another's leftovers would begin with buildings
    // already down.
    TempDir alone, crowded, again;
    const std::string common = "--headless --scene 1 --siege --seed 5 --data-dir ";
    SiegeOutput wave = Parse(RunBulwark(common + Quoted(alone.Path())).output);
    BulwarkRun r = RunBulwark(common + Quoted(crowded.Path()) + " --crowd 300");
    ASSERT_EQ(r.code, 0) << r.output;
    SiegeOutput crowd = Parse(r.output);
    ASSERT_GE(wave.castleFellAt, 0);
    ASSERT_GE(crowd.castleFellAt, 0) << r.output;
    // Half the time is a wide margin, so the check holds without fixing exact times.
    EXPECT_LT(crowd.castleFellAt, wave.castleFellAt / 2);
    // At least 300 and not exactly 300, since the waves add enemies of their own.
    EXPECT_GE(std::atoi(crowd.summary["enemies_spawned"].c_str()), 300);
    SiegeOutput same = Parse(RunBulwark(common + Quoted(again.Path()) + " --crowd 300").output);
    // Compares names and times exactly, with no tolerance.
    EXPECT_EQ(same.fallen, crowd.fallen);
}

TEST(SiegeFlag, ACrowdWithoutRoomIsRefusedAndACrowdNeedsASiege) {
    TempDir data;
    // 10000 is within the range the flag accepts, so this gets past the command line and is
    // refused with code 1 for the scene's lack of room. One more, 10001, is a usage error with
    // code 2 below.
    BulwarkRun r = RunBulwark("--headless --scene 1 --siege --crowd 10000 --data-dir " + Quoted(data.Path()));
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("bulwark: --crowd: scene Level1 has room for "), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("siege: scene"), std::string::npos) << "no summary of a siege that did not run";
    for (const char* args : {"--crowd 5", "--siege --crowd 0", "--siege --crowd 10001", "--siege --crowd many"}) {
        BulwarkRun bad = RunBulwark(std::string("--headless ") + args);
        EXPECT_EQ(bad.code, 2) << args << "\n" << bad.output;
        EXPECT_NE(bad.output.find("usage: bulwark"), std::string::npos) << args;
    }
}

TEST(SiegeFlag, ASceneWithoutACastleOrWavesIsRefusedAndBadUseIsAUsageError) {
    TempDir data;
    BulwarkRun menu = RunBulwark("--headless --scene 0 --siege --data-dir " + Quoted(data.Path()));
    EXPECT_EQ(menu.code, 1) << menu.output;
    EXPECT_NE(menu.output.find("scene Menu has no castle"), std::string::npos) << menu.output;
    EXPECT_TRUE(std::filesystem::is_empty(data.Path())) << "a refused siege opens no preference store";

    // In turn: a value given to a flag that takes none, --seconds with no value, and --seconds
    // with a value that is not a number.
    for (const char* args : {"--siege 3", "--siege --seconds", "--siege --seconds soon"}) {
        BulwarkRun r = RunBulwark(std::string("--headless ") + args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: bulwark"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace bulwark
