#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace bulwark {

class Container;
class DropPool;
class EnemyController;
class FieldSet;
class LootCollectionSO;
class Transform;
class WalletSO;
class Wave;

// Sits on a wave and pays out its deaths while it runs: coins at every death, and the wave's
// item list in order, one part at every L-th death, L spreading the list over the wave.
class WaveLootDropper : public Component {
public:
    LootCollectionSO* _lootToDrop = nullptr;
    WalletSO* _wallet = nullptr;
    int32_t _coinsToDrop = 5;
    DropPool* _coinDropPool = nullptr;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Awake() override;

    // The hero item pieces slide to.
    void SetPlayer(Transform* player) { _playerController = player; }
    int32_t LootAtEveryDeath() const { return _lootAtEveryDeath; }
    int32_t LastDropedIndex() const { return _lastDropedIndex; }

private:
    void OnWaveStarted();
    void OnWaveCompleted();
    void OnEnemyDied(EnemyController* const& enemy);
    void DropItem(EnemyController& enemy);
    void DropCoin(EnemyController& enemy);

    Transform* _playerController = nullptr;
    Wave* _wave = nullptr;
    int32_t _lootAtEveryDeath = 1;
    int32_t _lastDropedIndex = 0;
};

}  // namespace bulwark
