#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsCopy.h"
#include "platform/prefs/PrefsFileCheck.h"
#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/SqlitePrefsRecovery.h"
#include "platform/prefs/PrefsTransaction.h"
#include "support/TempDir.h"

// A child process writes preferences as the game does and reports every write the store has
// acknowledged through a pipe; it is killed with SIGKILL at random moments, over and over.
// After every kill the store must open as sound (no recovery) and hold every acknowledged value
// or a later one, with the castle's keys all from the same save; a last-good copy, when
// there is one, must pass its check.

namespace bulwark {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 220;
constexpr auto kTimeLimit = std::chrono::seconds(90);
constexpr int kHouses = 5;

int32_t WalletAt(int32_t round) { return 10 * round + 7; }
int32_t HealthAt(int32_t round, int house) { return (round * 7 + house * 13) % 500; }
std::string HouseKey(int house) { return "house" + std::to_string(house) + "_health"; }

void Say(int fd, char what, int32_t round) {
    char line[24];
    int n = std::snprintf(line, sizeof line, "%c%d\n", what, round);
    if (write(fd, line, static_cast<size_t>(n)) != n) _exit(4);
}

// One round as play makes it: coins paid in on their own, then a wave's end saving the
// castle, the level's wave index and the wave counter together; every so often a quiet moment.
[[noreturn]] void Play(const fs::path& dir, int fd) {
    PlayerStoreOpen opened = OpenPlayerStore(dir);
    if (!opened || !opened.notice.empty()) _exit(3);
    PlayerPrefs::SetStore(opened.store.get());
    for (int32_t round = PlayerPrefs::GetInt("waves_passed", 0) + 1;; ++round) {
        PlayerPrefs::SetInt("wallet", WalletAt(round));
        if (PlayerPrefs::GetInt("wallet") != WalletAt(round)) _exit(5);
        Say(fd, 'w', round);
        PrefsTransaction waveEnd;
        for (int house = 0; house < kHouses; ++house) PlayerPrefs::SetInt(HouseKey(house), HealthAt(round, house));
        PlayerPrefs::SetInt("1current_wave_index", round % 3);
        PlayerPrefs::SetInt("waves_passed", round);
        if (!waveEnd.Commit()) _exit(6);
        Say(fd, 't', round);
        if (round % 16 == 0) PlayerPrefs::Backup();
    }
}

struct Acknowledged {
    int32_t wallet = 0;  // round of the last acknowledged wallet write
    int32_t wave = 0;    // round of the last acknowledged wave end
    int lines = 0;
};

void Read(const std::string& text, Acknowledged& acked) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // a line cut by the kill was never sent whole
        int32_t round = std::stoi(text.substr(at + 1, end - at - 1));
        (text[at] == 'w' ? acked.wallet : acked.wave) = round;
        ++acked.lines;
        at = end + 1;
    }
}

struct Tally {
    int kills = 0;
    int beforeFirstWrite = 0;
    int duringCopy = 0;
    long acknowledged = 0;
};

// Checks the store after a kill; returns the rounds it holds.
void Verify(const fs::path& dir, const Acknowledged& acked, int32_t& heldRound) {
    const fs::path store = dir / "prefs.sqlite3";
    PrefsFileVerdict verdict = CheckPrefsFile(store);
    ASSERT_TRUE(verdict.state == PrefsFileState::Sound || verdict.state == PrefsFileState::Fresh) << verdict.problem;
    auto opened = SqlitePrefsStore::Open(store);
    ASSERT_TRUE(opened) << opened.error;
    const SqlitePrefsStore& s = *opened.store;
    const int32_t wave = s.GetInt("waves_passed", 0);
    const int32_t wallet = s.GetInt("wallet", 0);
    EXPECT_GE(wave, acked.wave);
    EXPECT_GE(wallet, acked.wallet == 0 ? 0 : WalletAt(acked.wallet));
    if (s.HasKey("wallet")) {
        EXPECT_EQ((wallet - 7) % 10, 0) << wallet;
    }
    // The wallet is written before the wave end of its round: never more than one round ahead.
    EXPECT_LE(wallet, WalletAt(wave + 1));
    if (wave > 0) {
        for (int house = 0; house < kHouses; ++house)
            EXPECT_EQ(s.GetInt(HouseKey(house), -1), HealthAt(wave, house)) << "house " << house << " round " << wave;
        EXPECT_EQ(s.GetInt("1current_wave_index", -1), wave % 3);
    }
    heldRound = wave;
    const fs::path copy = PrefsBackupPath(store);
    if (fs::exists(copy)) {
        EXPECT_EQ(CheckPrefsCopy(copy), "");
    }
}

TEST(PrefsCrash, AKillAtAnyMomentLosesNoAcknowledgedWrite) {
    TempDir dir;
    std::mt19937 random(20261225);
    Tally tally;
    int32_t held = 0;
    const auto start = std::chrono::steady_clock::now();
    while (tally.kills < kKills && std::chrono::steady_clock::now() - start < kTimeLimit) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const auto began = fs::file_time_type::clock::now();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(pipeFds[0]);
            Play(dir.Path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        // Up to 25 ms: the first few land while the child opens the store, most mid-play.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string said;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

        Acknowledged acked;
        acked.wave = held;  // what the store held before this child began is acknowledged too
        acked.wallet = held;
        Read(said, acked);
        ++tally.kills;
        tally.acknowledged += acked.lines;
        if (acked.lines == 0) ++tally.beforeFirstWrite;
        std::error_code none;
        if (fs::last_write_time(dir / "prefs.sqlite3.backup.tmp", none) >= began && !none) ++tally.duringCopy;
        Verify(dir.Path(), acked, held);
        if (HasFatalFailure() || HasFailure()) break;
    }
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("crash test: %d kills in %.1f s (%d before the first write, %d while a copy was written), "
                "%ld acknowledged writes, %d rounds held at the end\n",
                tally.kills, seconds, tally.beforeFirstWrite, tally.duringCopy, tally.acknowledged, held);
    EXPECT_GE(tally.kills, 200);
}

}  // namespace
}  // namespace bulwark
