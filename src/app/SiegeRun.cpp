/*
 * Runs a castle siege without a player at the controls and gathers the outcome in a summary.
 * RunSiege checks the scene, steps one frame so that saved state is loaded, then alternates
 * between starting waves and stepping frames until the siege is over. Meanwhile a recorder writes
 * into the summary from event callbacks, and those same counters tell the loop when to begin a
 * wave or stop. The recorder must be destroyed while the wave list and summary it refers to still
 * exist, which the inner scope in RunSiege ensures.
 */
#include "app/SiegeRun.h"

#include <chrono>
#include <cstdio>

#include "app/HeroFightRecord.h"
#include "castle/Building.h"
#include "castle/Castle.h"
#include "enemies/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "waves/Wave.h"

namespace bulwark {

namespace {

// Results follow the order of the scene's roots. RunSiege relies on that: waves begin in this
// order, and the first castle found is the one besieged.
template <class T>
std::vector<T*> FindAll(Scene& scene) {
    std::vector<T*> found;
    for (size_t i = 0; i < scene.RootCount(); ++i)
        for (T* c : scene.Root(i).GetComponentsInChildren<T>(true)) found.push_back(c);
    return found;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

// Writes what the siege shows into the summary while it runs, and lets go of every event it
// listened to when it ends (the scene and the static enemy events outlive the run).
class SiegeRecorder {
public:
    // The callbacks capture `this`, so the recorder cannot be copied and has to unsubscribe before
    // it goes. Times count from the scaled clock at construction, which is after the loading
    // frame.
    SiegeRecorder(Engine& engine, Castle& castle, const std::vector<Wave*>& waves, SiegeSummary& summary)
        : engine_(engine),
          castle_(castle),
          castleLife_(castle.Life()),
          waves_(waves),
          summary_(summary),
          begun_(engine.GetTime().scaledTime) {
        for (Building* building : castle_.Buildings())
            fallIds_.push_back(building->Destroyed.Add([this](Building* const& b) {
                summary_.fallen.push_back({b->GetGameObject().Name(), SinceBegun()});
            }));
        castleId_ = castle_.AllBuildingsDestroyed.Add([this] { summary_.castleFellAt = SinceBegun(); });
        for (Wave* wave : waves_)
            completedIds_.push_back(wave->Completed.Add([this] {
                ++summary_.wavesCompleted;
                nextWave_ = true;
            }));
        // Every enemy is reborn whenever a pool hands it out, the first time too.
        spawnedId_ = EnemyController::Spawned.Add([this](EnemyController* const& enemy) {
            // Counting in OnReborned rather than in Spawned includes reuse: one enemy handed out
            // three times adds 3.
            ListenerId id = enemy->OnReborned.Add([this](EnemyController* const&) { ++summary_.enemiesSpawned; });
            enemies_.push_back({enemy, enemy->Life(), id});
        });
    }

    // The static event is released first and without a condition, because it does not depend on
    // the scene. An enemy may have gone before the recorder, so its watch is asked before its
    // pointer is used.
    ~SiegeRecorder() {
        EnemyController::Spawned.Remove(spawnedId_);
        for (const Watched& e : enemies_)
            if (e.life.IsAlive()) e.enemy->OnReborned.Remove(e.id);
        // The scene goes only with the engine, never during a siege; the castle and its waves
        // are still there unless the engine is being torn down.
        if (!castleLife_.IsAlive()) return;
        castle_.AllBuildingsDestroyed.Remove(castleId_);
        // Ids are matched to buildings by position, so the castle's list must keep its order and
        // not shrink during a siege. The waves below are matched the same way.
        for (size_t i = 0; i < fallIds_.size(); ++i) castle_.Buildings()[i]->Destroyed.Remove(fallIds_[i]);
        for (size_t i = 0; i < completedIds_.size(); ++i) waves_[i]->Completed.Remove(completedIds_[i]);
    }
    SiegeRecorder(const SiegeRecorder&) = delete;
    SiegeRecorder& operator=(const SiegeRecorder&) = delete;

    double SinceBegun() const { return engine_.GetTime().scaledTime - begun_; }

    // Begins the next wave when the one before has completed (or none has begun).
    void BeginNextWave() {
        if (!nextWave_ || summary_.wavesBegun == summary_.waves) return;
        // Cleared before BeginSpawn so that a completion reported during that call is not lost.
        nextWave_ = false;
        // The count of waves begun doubles as the index of the next one: with three waves it picks
        // 0, 1 and 2, and at 3 the test above stops it.
        waves_[static_cast<size_t>(summary_.wavesBegun++)]->BeginSpawn();
    }
    bool Over() const {
        // The fall time starts at -1, so a fall at exactly 0 seconds still counts.
        return summary_.castleFellAt >= 0 || summary_.wavesCompleted == summary_.waves;
    }

private:
    struct Watched {
        EnemyController* enemy;
        LifeWatch life;
        ListenerId id;
    };

    Engine& engine_;
    Castle& castle_;
    LifeWatch castleLife_;
    // Refers to RunSiege's local vector, which has to outlive the recorder.
    const std::vector<Wave*>& waves_;
    SiegeSummary& summary_;
    double begun_;
    bool nextWave_ = true;
    std::vector<ListenerId> fallIds_;
    std::vector<ListenerId> completedIds_;
    std::vector<Watched> enemies_;
    ListenerId castleId_ = 0;
    ListenerId spawnedId_ = 0;
};

}  // namespace

// The counters line always comes last. The hero line stands before it and is left out when the
// scene had no hero, so a reader of the text should not count on a fixed number of lines.
std::string SiegeSummary::ToText() const {
    std::string text = "siege: scene " + scene + ", " + std::to_string(buildings) + " buildings";
    if (downAtStart > 0) text += " (" + std::to_string(downAtStart) + " down from the saved healths)";
    text += ", " + std::to_string(waves) + " waves\n";
    for (const Fall& f : fallen) text += "fallen: " + f.building + " at " + Seconds(f.at) + " s\n";
    text += castleFellAt >= 0 ? "castle fell at " + Seconds(castleFellAt) + " s\n"
                              : "castle stands after " + Seconds(simulatedSeconds) + " s\n";
    char line[256];
    std::snprintf(line, sizeof line,
                  "enemies_spawned=%d buildings_fallen=%d/%d waves_begun=%d/%d waves_completed=%d frames=%llu "
                  "simulated_seconds=%.3f wall_seconds=%.3f\n",
                  enemiesSpawned, static_cast<int>(fallen.size()), buildings, wavesBegun, waves, wavesCompleted,
                  static_cast<unsigned long long>(frames), simulatedSeconds, wallSeconds);
    if (!hero) return text + line;
    std::string fight = "hero: enemies_killed=" + std::to_string(enemiesKilled);
    for (const auto& [by, kills] : killsBy) fight += " " + by + "=" + std::to_string(kills);
    fight += " hero_deaths=" + std::to_string(heroDeaths) + " coins_earned=" + std::to_string(coinsEarned) + "\n";
    return text + fight + line;
}

std::string SiegeProblem(Scene& scene) {
    if (FindAll<Castle>(scene).empty()) return "scene " + scene.Name() + " has no castle to run a siege with";
    if (FindAll<Wave>(scene).empty()) return "scene " + scene.Name() + " has no wave to run a siege with";
    return {};
}

// Returns false before any frame is stepped if the scene lacks a castle or a wave; by then just
// the scene name and the error have been set. Reaching the time limit or being stopped still
// returns true, so the summary has to be read to learn how the siege ended.
bool RunSiege(Engine& engine, double limitSeconds, SiegeSummary& summary, std::string& error,
              const std::function<void()>& beforeFrame, const std::function<bool()>& stop) {
    Scene& scene = engine.ActiveScene();
    summary.scene = scene.Name();
    if (error = SiegeProblem(scene); !error.empty()) return false;
    std::vector<Castle*> castles = FindAll<Castle>(scene);
    std::vector<Wave*> waves = FindAll<Wave>(scene);
    Castle& castle = *castles.front();
    summary.waves = static_cast<int>(waves.size());
    summary.buildings = static_cast<int>(castle.Buildings().size());

    const auto wallStart = std::chrono::steady_clock::now();
    engine.StepFrames(1);  // Start: the castle loads its saved healths
    // Counted before the recorder exists, so these buildings go into downAtStart and `fallen`
    // holds what comes down afterwards.
    for (Building* building : castle.Buildings())
        if (building->IsDestroyed()) ++summary.downAtStart;
    {
        SiegeRecorder recorder(engine, castle, waves, summary);
        HeroFightRecord fight(scene);
        // The limit is tested between frames, so the simulated time can pass it by up to one
        // frame.
        while (!recorder.Over() && recorder.SinceBegun() < limitSeconds) {
            recorder.BeginNextWave();
            if (beforeFrame) beforeFrame();
            // Asked after beforeFrame, so that callback can raise the stop condition and the frame
            // is then not stepped.
            if (stop && stop()) break;
            engine.StepFrames(1);
        }
        // Results are read while the recorder and the fight record are still alive.
        summary.simulatedSeconds = recorder.SinceBegun();
        summary.hero = fight.HasHero();
        summary.enemiesKilled = fight.EnemiesKilled();
        summary.killsBy = fight.KillsBy();
        summary.heroDeaths = fight.HeroDeaths();
        summary.coinsEarned = fight.CoinsEarned();
    }
    // This is the engine's running frame counter, not a difference taken over this siege.
    summary.frames = engine.GetTime().frameCount;
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return true;
}

}  // namespace bulwark
