/*
 * Plays sieges back to back and logs resident memory along the way, so that growth over a long run
 * shows up. Each round reloads the scene, except the first, creates a new bot, hands it to
 * RunSiege as the per-frame callback and adds the result to running totals. The count of waves
 * begun, not completed, decides when the soak is done.
 */
#include "app/SoakRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/AutoplayBot.h"
#include "app/SiegeRun.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"

namespace bulwark {

namespace {

constexpr int kMemoryEvery = 50;
constexpr double kSessionSeconds = 600;
// Without --seconds: far more than the waves can take.
constexpr double kSecondsPerWave = 600;

std::string MemoryLine(int waves, double simulated) {
    char line[128];
    std::snprintf(line, sizeof line, "soak: waves=%d simulated_seconds=%.0f rss_kb=%llu\n", waves, simulated,
                  static_cast<unsigned long long>(ResidentKilobytes()));
    return line;
}

}  // namespace

// The second field of statm is the resident size in pages. With 4096-byte pages, 2500 pages give
// 10000 KiB.
std::uint64_t ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

int RunSoak(Engine& engine, const AppOptions& options, std::string& out, std::string& err) {
    // Without a given limit, 100 waves allow 60000 simulated seconds. The limit is tested between
    // sieges, so the last siege may run past it.
    const double limit = options.secondsGiven ? options.seconds : kSecondsPerWave * options.soak;
    const auto wallStart = std::chrono::steady_clock::now();
    const double simStart = engine.GetTime().scaledTime;
    int waves = 0, completed = 0, sessions = 0, falls = 0, kills = 0, heroDeaths = 0;
    out += MemoryLine(0, 0);
    while (waves < options.soak && engine.GetTime().scaledTime - simStart < limit) {
        if (sessions > 0) {
            LoadErrors errors;
            if (!SceneManager::LoadSceneNow(engine, options.scene, errors)) {
                err += "bulwark: --soak: scene " + std::to_string(options.scene) + " cannot be loaded again:\n" +
                       FormatErrors(errors);
                return 1;
            }
        }
        AutoplayBot bot(engine);
        SiegeSummary siege;
        std::string error;
        if (!RunSiege(engine, kSessionSeconds, siege, error, [&bot] { bot.BeforeFrame(); })) {
            err += "bulwark: --soak: " + error + "\n";
            return 1;
        }
        ++sessions;
        const int before = waves;
        waves += siege.wavesBegun;
        completed += siege.wavesCompleted;
        falls += siege.castleFellAt >= 0 ? 1 : 0;
        kills += siege.enemiesKilled;
        heroDeaths += siege.heroDeaths;
        // Integer division detects a multiple of 50 being passed within a siege: going from 48 to
        // 53 changes 0 to 1 and prints a line. Passing two multiples at once still prints one.
        if (waves / kMemoryEvery > before / kMemoryEvery) out += MemoryLine(waves, engine.GetTime().scaledTime - simStart);
    }
    const double simulated = engine.GetTime().scaledTime - simStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    engine.SendApplicationQuit();
    // A total that is a multiple of 50 was already logged in the loop. Zero is such a multiple too
    // but was not logged there, hence the extra test.
    if (waves % kMemoryEvery != 0 || waves == 0) out += MemoryLine(waves, simulated);
    char line[320];
    std::snprintf(line, sizeof line,
                  "soak: waves=%d of %d completed=%d sieges=%d castle_falls=%d enemies_killed=%d hero_deaths=%d "
                  "frames=%llu simulated_seconds=%.0f wall_seconds=%.1f\n",
                  waves, options.soak, completed, sessions, falls, kills, heroDeaths,
                  static_cast<unsigned long long>(engine.GetTime().frameCount), simulated, wall);
    out += line;
    // Running out of time before enough waves have begun counts as failure.
    return waves >= options.soak ? 0 : 1;
}

}  // namespace bulwark
