#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bulwark {

class Engine;
class Scene;

// What one headless siege showed. Times are simulated seconds since the first wave began.
struct SiegeSummary {
    struct Fall {
        std::string building;
        double at = 0;
    };

    std::string scene;
    int waves = 0;
    int wavesBegun = 0;
    int wavesCompleted = 0;
    int buildings = 0;
    int downAtStart = 0;     // buildings the saved healths had already brought down
    int enemiesSpawned = 0;  // enemies handed out by the pools, reused ones counted again
    std::vector<Fall> fallen;
    double castleFellAt = -1;  // -1: the castle stands
    // The hero's fight, when the scene has a hero.
    bool hero = false;
    int enemiesKilled = 0;
    std::map<std::string, int> killsBy;  // weapon (or "other") to kills
    int heroDeaths = 0;
    std::int64_t coinsEarned = 0;
    std::uint64_t frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;

    // One line per event, then the one-line summary.
    std::string ToText() const;
};

// A development aid until the hero and the start-wave button exist: on the engine's loaded
// scene, begins the first wave of the scene (waves in hierarchy order), the next one whenever
// the one before completes, and steps frames until the castle has fallen, every wave has
// completed or `limitSeconds` of simulated time have passed. False, with the reason in
// `error`, when the scene has no castle or no wave. `beforeFrame` (the autoplay bot) runs
// before every frame of the siege; the siege also stops when `stop` says so.
bool RunSiege(Engine& engine, double limitSeconds, SiegeSummary& summary, std::string& error,
              const std::function<void()>& beforeFrame = {}, const std::function<bool()>& stop = {});
// Why a siege cannot run in `scene` (no castle, no wave), or empty.
std::string SiegeProblem(Scene& scene);

}  // namespace bulwark
