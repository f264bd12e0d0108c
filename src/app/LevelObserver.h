#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ShopPurchaseWatch.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class Castle;
class Engine;
class WavesController;

// One wave as a run saw it.
struct WaveRecord {
    int level = 0;  // the running level number
    int wave = 0;   // 1-based, within the level
    std::string result;  // "passed", "uncounted" (the hero was dead), "lost" (the castle fell)
    double seconds = 0;  // simulated, from its start to its end
    int coins = 0;       // the wallet when it ended
    // What was bought before the wave, joined by '+': the castle button's "repair" and "upgrade",
    // the shops' "upgrade:<item>" and "wear:<item>".
    std::string bought;

    std::string ToLine() const;
};

// Watches the levels a run goes through, only reading them: every wave's start and end, the
// levels won and lost. Used alike by the bot and by a replay, so both print the same lines.
class LevelObserver {
public:
    // Call after every frame: follows scene loads.
    void Update(Engine& engine);

    const std::vector<WaveRecord>& Waves() const { return waves_; }
    int LevelsWon() const { return levelsWon_; }
    int Losses() const { return losses_; }
    // Lines of waves that ended since the last call.
    std::vector<std::string> TakeNewLines();
    nlohmann::json Report() const;

private:
    void Attach(WavesController& controller, Castle* castle, Engine& engine);
    void OnStarted();
    void OnEnded();
    void OnFell();
    void OnBought(const char* what);

    Engine* engine_ = nullptr;
    WavesController* controller_ = nullptr;
    LifeWatch controllerLife_;
    bool open_ = false;
    WaveRecord current_;
    std::string boughtSince_;  // purchases since the last wave began
    ShopPurchaseWatch shops_;
    double startedAt_ = 0;
    int32_t numberAtStart_ = 0;
    std::vector<WaveRecord> waves_;
    size_t printed_ = 0;
    int levelsWon_ = 0;
    int losses_ = 0;
};

}  // namespace bulwark
