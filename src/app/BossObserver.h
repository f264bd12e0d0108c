#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LifeToken.h"

namespace bulwark {

class BossWave;
class Engine;
class EnemyController;
class Scene;

// One boss as a run met it: from the moment its wave sent it out until it died ("beaten") or
// the fight ended without its death ("not beaten": the castle fell, the level was left, or the
// run ended with the boss still standing).
struct BossRecord {
    int level = 0;
    std::string name;     // the boss's kind, its template's name ("Yeti")
    bool beaten = false;
    double seconds = 0;   // simulated, from its coming out to its death or the end of the fight

    std::string ToLine() const;
};

// Watches the boss waves of the levels a run goes through, only reading them.
class BossObserver {
public:
    // Call after every frame: follows scene loads.
    void Update(Engine& engine);
    // The run is over: a boss still standing was not beaten.
    void Finish();

    const std::vector<BossRecord>& Bosses() const { return bosses_; }
    // Lines of fights that ended since the last call.
    std::vector<std::string> TakeNewLines();
    // "Yeti:beaten,Spider:not_beaten", or "none".
    std::string Summary() const;
    nlohmann::json Report() const;

private:
    void Attach(Scene& scene);
    void OnBossOut(BossWave& wave);
    void OnBossDied(EnemyController* boss);
    void CloseOpen(bool beaten);
    double Now() const;

    Engine* engine_ = nullptr;
    LifeWatch sceneLife_;  // the first boss wave of the watched scene
    bool attached_ = false;
    int level_ = 1;
    bool open_ = false;
    EnemyController* boss_ = nullptr;
    LifeWatch bossLife_;
    std::uint64_t diedListener_ = 0;
    BossRecord current_;
    double outAt_ = 0;
    std::vector<BossRecord> bosses_;
    size_t printed_ = 0;
};

}  // namespace bulwark
