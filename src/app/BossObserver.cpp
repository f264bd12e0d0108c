/*
 * Turns the boss fights of the running scene into a list of finished records. Update hooks
 * listeners to a scene once and looks for a new scene when the watched boss wave is gone. A spawn
 * event opens a record; the boss's death, the castle's fall, another boss, a left level or Finish
 * closes it. One record at most is open at a time, and CloseOpen alone files it.
 */
#include "app/BossObserver.h"

#include <cstdio>

#include "castle/Castle.h"
#include "enemies/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "waves/BossWave.h"
#include "waves/LevelLoaderSO.h"
#include "waves/WavesController.h"

namespace bulwark {

std::string BossRecord::ToLine() const {
    char line[200];
    std::snprintf(line, sizeof line, "boss: level=%d name=%s result=%s seconds=%.2f", level, name.c_str(),
                  beaten ? "beaten" : "not_beaten", seconds);
    return line;
}

double BossObserver::Now() const { return engine_ ? engine_->GetTime().scaledTime : 0.0; }

void BossObserver::Update(Engine& engine) {
    engine_ = &engine;
    if (attached_ && sceneLife_.IsAlive()) return;
    if (attached_) CloseOpen(false);  // the level was left with its boss still out
    attached_ = false;
    if (engine.HasActiveScene()) Attach(engine.ActiveScene());
}

void BossObserver::Attach(Scene& scene) {
    std::vector<BossWave*> waves;
    WavesController* controller = nullptr;
    Castle* castle = nullptr;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        GameObject& root = scene.Root(i);
        for (BossWave* wave : root.GetComponentsInChildren<BossWave>(true)) waves.push_back(wave);
        if (!controller) {
            auto found = root.GetComponentsInChildren<WavesController>(true);
            if (!found.empty()) controller = found.front();
        }
        if (!castle) {
            auto found = root.GetComponentsInChildren<Castle>(true);
            if (!found.empty()) castle = found.front();
        }
    }
    // With attached_ still false, the next Update searches the scene again.
    if (waves.empty()) return;
    attached_ = true;
    sceneLife_ = waves.front()->Life();
    level_ = controller && controller->_levelLoaderSO ? controller->_levelLoaderSO->CurrentLevel() : 1;
    // Listeners without an owner: they go with the scene's events.
    for (BossWave* wave : waves) wave->BossSpawned.Add([this, wave] { OnBossOut(*wave); });
    if (castle) castle->AllBuildingsDestroyed.Add([this] { CloseOpen(false); });
}

void BossObserver::OnBossOut(BossWave& wave) {
    // A boss that comes out while another is still open ends the earlier fight as not beaten.
    CloseOpen(false);
    EnemyController* boss = wave.Boss();
    if (!boss) return;
    open_ = true;
    boss_ = boss;
    current_ = BossRecord{};
    current_.level = level_;
    current_.name = boss->GetGameObject().Name();
    outAt_ = Now();
    bossLife_ = boss->Life();
    // The id is kept so that CloseOpen can take this listener off again.
    diedListener_ = boss->OnDied.Add([this](EnemyController* const& dead) { OnBossDied(dead); });
}

void BossObserver::OnBossDied(EnemyController* boss) {
    if (open_ && boss == boss_) CloseOpen(true);
}

void BossObserver::CloseOpen(bool beaten) {
    if (!open_) return;
    open_ = false;
    // The boss may have gone with its scene, so boss_ is touched only while its life token holds.
    // After a death this runs inside OnDied's own call, so that event has to allow a removal while
    // it is calling its listeners.
    if (bossLife_.IsAlive()) boss_->OnDied.Remove(diedListener_);
    boss_ = nullptr;
    bossLife_ = {};
    current_.beaten = beaten;
    // A boss out at 12.5 and dead at 40 gives 27.5 seconds.
    current_.seconds = Now() - outAt_;
    bosses_.push_back(current_);
}

void BossObserver::Finish() { CloseOpen(false); }

std::vector<std::string> BossObserver::TakeNewLines() {
    std::vector<std::string> lines;
    // printed_ only moves forward and the records stay in bosses_, since Summary and Report read
    // the whole list.
    for (; printed_ < bosses_.size(); ++printed_) lines.push_back(bosses_[printed_].ToLine());
    return lines;
}

std::string BossObserver::Summary() const {
    if (bosses_.empty()) return "none";
    std::string out;
    for (const BossRecord& b : bosses_) {
        if (!out.empty()) out += ",";
        out += b.name + (b.beaten ? ":beaten" : ":not_beaten");
    }
    return out;
}

nlohmann::json BossObserver::Report() const {
    nlohmann::json list = nlohmann::json::array();
    for (const BossRecord& b : bosses_)
        list.push_back({{"level", b.level}, {"name", b.name}, {"beaten", b.beaten}, {"seconds", b.seconds}});
    return list;
}

}  // namespace bulwark
