/*
 * Turns the events of a running scene into wave records, and keeps count of wins and losses beside
 * them. Update finds the scene's wave controller, and Attach adds listeners to it, the castle and
 * the shops, which do the rest as those events fire. OnStarted opens current_; OnEnded, OnFell or
 * a change of scene closes it into waves_, with open_ seeing to it that only the first of them
 * does. TakeNewLines and Report read the closed records.
 */
#include "app/LevelObserver.h"

#include <algorithm>
#include <cstdio>

#include "castle/BuildingUpgrader.h"
#include "castle/Castle.h"
#include "castle/CastleRepairController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "waves/LevelLoaderSO.h"
#include "waves/WavesController.h"

namespace bulwark {

namespace {

template <class T>
T* FindFirst(Scene& scene) {
    // Roots are searched in scene order and the first match wins; null means no root holds a T,
    // which the callers test for.
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        auto found = scene.Root(i).GetComponentsInChildren<T>(true);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

// The economy's wallet key; 0 until something pays into it.
int Coins() { return PlayerPrefs::GetInt("wallet", 0); }

}  // namespace

std::string WaveRecord::ToLine() const {
    char line[160];
    // snprintf keeps to the buffer, so a line stops at 159 characters; Report gives the purchases
    // at full length.
    std::snprintf(line, sizeof line, "wave: level=%d wave=%d result=%s seconds=%.2f coins=%d bought=%s", level, wave,
                  result.c_str(), seconds, coins, bought.empty() ? "none" : bought.c_str());
    return line;
}

void LevelObserver::Update(Engine& engine) {
    // The life watch is asked, not the pointer, which would dangle once the scene is gone. While
    // the controller lives nothing is attached again: a second set of listeners would count each
    // win twice.
    if (controllerLife_.IsAlive() || !engine.HasActiveScene()) return;
    if (open_) {  // the scene went with a wave still running (left from a panel)
        current_.result = "left";
        current_.seconds = engine.GetTime().scaledTime - startedAt_;
        current_.coins = Coins();
        waves_.push_back(current_);
        open_ = false;
    }
    controller_ = nullptr;
    Scene& scene = engine.ActiveScene();
    // A scene without a controller leaves controller_ null, and the search is repeated on the next
    // call.
    if (WavesController* c = FindFirst<WavesController>(scene)) Attach(*c, FindFirst<Castle>(scene), engine);
}

// The listeners capture this, so the observer must stay at its address for as long as the scene
// can raise these events.
void LevelObserver::Attach(WavesController& controller, Castle* castle, Engine& engine) {
    engine_ = &engine;
    controller_ = &controller;
    controllerLife_ = controller.Life();
    // Listeners without an owner: they go with the scene's events.
    controller.WaveStarted.Add([this] { OnStarted(); });
    controller.WaveEnded.Add([this] { OnEnded(); });
    controller.WavesCompleted.Add([this] { ++levelsWon_; });
    if (castle) castle->AllBuildingsDestroyed.Add([this] { OnFell(); });
    // Purchases carried over from the former scene are dropped, so they don't show up under the
    // first wave here.
    boughtSince_.clear();
    Scene& scene = engine.ActiveScene();
    if (auto* repair = FindFirst<CastleRepairController>(scene)) repair->Repaired.Add([this] { OnBought("repair"); });
    if (auto* upgrader = FindFirst<BuildingUpgrader>(scene)) upgrader->Upgraded.Add([this] { OnBought("upgrade"); });
    shops_.Attach(scene, [this](const std::string& what) { OnBought(what.c_str()); });
}

// "repair" followed by "upgrade" gives "repair+upgrade".
void LevelObserver::OnBought(const char* what) { boughtSince_ += (boughtSince_.empty() ? "" : "+") + std::string(what); }

void LevelObserver::OnStarted() {
    open_ = true;
    current_ = WaveRecord{};
    current_.level = controller_->_levelLoaderSO ? controller_->_levelLoaderSO->CurrentLevel() : 1;
    const auto& waves = controller_->_waves;
    auto at = std::find(waves.begin(), waves.end(), controller_->CurrentWave());
    // The position in the list counts from 0, so the third wave, at index 2, is recorded as 3.
    current_.wave = static_cast<int>(at - waves.begin()) + 1;
    startedAt_ = engine_->GetTime().scaledTime;
    // Kept for OnEnded, which tells a passed wave by the number having grown since.
    numberAtStart_ = controller_->WaveNumber();
    current_.bought = std::move(boughtSince_);
    boughtSince_.clear();
}

void LevelObserver::OnEnded() {
    if (!open_) return;
    open_ = false;
    // A number of 4 at the start and 5 now is "passed"; still 4 is "uncounted".
    current_.result = controller_->WaveNumber() > numberAtStart_ ? "passed" : "uncounted";
    current_.seconds = engine_->GetTime().scaledTime - startedAt_;
    current_.coins = Coins();
    waves_.push_back(current_);
}

void LevelObserver::OnFell() {
    // A fall counts as a loss even with no wave open. Clearing open_ below makes a later WaveEnded
    // for the same wave do nothing, so it keeps its single "lost" record.
    ++losses_;
    if (!open_) return;
    open_ = false;
    current_.result = "lost";
    current_.seconds = engine_->GetTime().scaledTime - startedAt_;
    current_.coins = Coins();
    waves_.push_back(current_);
}

std::vector<std::string> LevelObserver::TakeNewLines() {
    std::vector<std::string> lines;
    // printed_ stays between calls, so each record is handed out once.
    for (; printed_ < waves_.size(); ++printed_) lines.push_back(waves_[printed_].ToLine());
    return lines;
}

nlohmann::json LevelObserver::Report() const {
    nlohmann::json waves = nlohmann::json::array();
    for (const WaveRecord& w : waves_)
        waves.push_back({{"level", w.level}, {"wave", w.wave}, {"result", w.result}, {"seconds", w.seconds},
                         {"coins", w.coins}, {"bought", w.bought}});
    return {{"levels_won", levelsWon_}, {"losses", losses_}, {"coins", Coins()}, {"waves", waves}};
}

}  // namespace bulwark
