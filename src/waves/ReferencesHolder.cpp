/*
 * Publishes shared scene references through a static instance and gathers the enemies announced by
 * EnemyController's Spawned event from Awake on.
 */
#include "waves/ReferencesHolder.h"

#include "player/PlayerController.h"
#include "enemies/EnemyController.h"
#include "platform/content/Reflection.h"
#include "waves/LevelLoader.h"
#include "waves/TimeScaler.h"

namespace bulwark {

void ReferencesHolder::Awake() {
    Instance = this;
    EnemyController::Spawned.Add(this, &ReferencesHolder::OnSpawned);
}

void ReferencesHolder::OnDestroy() {
    // A newer holder may have taken the slot already, and the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void ReferencesHolder::OnSpawned(EnemyController* const& enemy) { _enemies.push_back(enemy); }

void ReferencesHolder::Reflect(FieldSet& f) {
    f.Field("_timeScaler", _timeScaler);
    f.Field("_levelLoader", _levelLoader);
    f.Field("_player", _player);
}

BULWARK_COMPONENT(ReferencesHolder)

}  // namespace bulwark
