#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class PlayerController;
class EnemyController;
class FieldSet;
class LevelLoader;
class TimeScaler;

// Scene-wide references, and every enemy object created in the level (alive or pooled).
class ReferencesHolder : public Component {
public:
    // The last holder created; cleared when that holder goes.
    inline static ReferencesHolder* Instance = nullptr;

    class TimeScaler* _timeScaler = nullptr;
    class LevelLoader* _levelLoader = nullptr;
    PlayerController* _player = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnDestroy() override;

    class TimeScaler* TimeScaler() const { return _timeScaler; }
    class LevelLoader* LevelLoader() const { return _levelLoader; }
    PlayerController* Player() const { return _player; }
    // Never pruned.
    const std::vector<EnemyController*>& Enemies() const { return _enemies; }

private:
    void OnSpawned(EnemyController* const& enemy);
    std::vector<EnemyController*> _enemies;
};

}  // namespace bulwark
