/*
 * Spawns a table of enemies over time and decides when the wave is over. BeginSpawn shows the
 * portals, zeroes the death count, subscribes to EnemyController's Died event and starts one
 * coroutine per table row, so the rows spawn side by side. Each reported death raises the count,
 * and reaching the table's total ends the wave through OnEnemiesDied.
 */
#include "waves/Wave.h"

#include <string>

#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SafeInt.h"
#include "platform/routines/Waits.h"
#include "waves/Portal.h"

namespace bulwark {

void Wave::Init(std::vector<Portal*> newPortals) { portals = std::move(newPortals); }

int32_t Wave::EnemiesAmount() const {
    int32_t total = 0;
    for (const WaveEnemiesInfo& row : _enemies) total = SafeInt::Add(total, row.Amount());
    return total;
}

float Wave::Progress() const {
    const int32_t total = EnemiesAmount();
    if (total == 0) return 0.0f;
    // Both sides are cast because integer division would give 0 until the end; 3 deaths of 12 give
    // 0.25.
    return static_cast<float>(_diedEnemies) / static_cast<float>(total);
}

void Wave::BeginSpawn() {
    // Only logged: the wave goes on, and ChooseSpawnPoint falls back to the wave's own transform.
    if (portals.empty()) Log::Error("Cannot begin wave " + GetGameObject().Name() + "! Assign PORTALS!");
    ShowPortals();
    _diedEnemies = 0;
    // Begun again while still counting: each death still counts once.
    StopCountingDeaths();
    EnemyController::Died.Add(this, &Wave::OnEnemyDied);
    for (const WaveEnemiesInfo& row : _enemies) StartCoroutine(SpawnEnemies(row));
    Started.Raise();
}

// The row is taken by value because the coroutine outlives the call that starts it, and a
// reference into _enemies could dangle across a wait.
Routine Wave::SpawnEnemies(WaveEnemiesInfo info) {
    // 20 enemies over 10 seconds come out 0.5 seconds apart; the check avoids dividing by zero for
    // an empty row.
    const float pause = info.Amount() > 0 ? _duration / static_cast<float>(info.Amount()) : 0.0f;
    co_await WaitForSeconds{spawnDelay};
    // Rows that add up to no enemies would never bring a death to count, so the wave ends here
    // after the delay.
    if (EnemiesAmount() == 0) {
        OnEnemiesDied();
        co_return;
    }
    for (int32_t i = 0; i < info.Amount(); ++i) {
        if (EnemyController* enemy = SpawnEnemy(info)) enemy->ChooseTarget();
        co_await WaitForSeconds{pause};
    }
}

const Transform& Wave::ChooseSpawnPoint() const {
    // Without portals enemies come out where the wave itself stands.
    if (portals.empty()) return GetTransform();
    const int index = Random::Range(0, static_cast<int>(portals.size()));
    const Portal* portal = portals[static_cast<size_t>(index)];
    return portal ? portal->SpawnPoint() : GetTransform();
}

EnemyController* Wave::SpawnEnemy(const WaveEnemiesInfo& info) {
    const Transform& spawnPoint = ChooseSpawnPoint();
    if (!info.EnemyPool()) {
        Log::Error("Wave " + GetGameObject().Path() + " has a row without an enemy pool");
        return nullptr;
    }
    EnemyController* enemy = info.EnemyPool()->Get();
    if (!enemy) return nullptr;
    enemy->ChangeHealth(info.Health());
    enemy->ChangeDamage(info.Damage());
    enemy->SetCoinsReward(info.CoinsReward());
    enemy->SetPosition(spawnPoint.Position());
    enemy->GetTransform().SetRotation(spawnPoint.Rotation());
    enemy->BecameVisible();
    return enemy;
}

void Wave::OnEnemyDied(EnemyController* const&) {
    ++_diedEnemies;
    if (_diedEnemies >= EnemiesAmount()) OnEnemiesDied();
}

void Wave::OnEnemiesDied() {
    StopCountingDeaths();
    HidePortals();
    // Raised last, since a listener may begin this wave again, and stopping the count or hiding
    // the portals afterwards would undo that new start.
    Completed.Raise();
}

void Wave::StopCountingDeaths() { EnemyController::Died.Remove(this, &Wave::OnEnemyDied); }

void Wave::ShowPortals() {
    for (Portal* portal : portals)
        if (portal) portal->Show();
}

void Wave::HidePortals() {
    for (Portal* portal : portals)
        if (portal) portal->Hide();
}

void Wave::Reflect(FieldSet& f) {
    f.Field("portals", portals);
    f.Field("spawnDelay", spawnDelay, FieldRange::AtLeast(0));
    f.Field("_enemies", _enemies);
    f.Field("_duration", _duration, FieldRange::AtLeast(0));
}

BULWARK_COMPONENT(Wave)

}  // namespace bulwark
