#include "economy/WaveLootDropper.h"

#include "economy/DropPool.h"
#include "economy/LootCollectionSO.h"
#include "economy/LootDropper.h"
#include "economy/LootInfo.h"
#include "economy/WalletSO.h"
#include "enemies/EnemyController.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"
#include "waves/Wave.h"

namespace bulwark {

namespace {
// The "no part is ever paid" step for a wave with no items.
constexpr int32_t kNoItems = 1000;
}  // namespace

void WaveLootDropper::Reflect(FieldSet& f) {
    f.Field("_lootToDrop", _lootToDrop);
    f.Field("_wallet", _wallet);
    f.Field("_coinsToDrop", _coinsToDrop);
    f.Field("_coinDropPool", _coinDropPool);
}

void WaveLootDropper::Inject(Container& container) {
    if (PlayerController* player = container.TryResolve<PlayerController>()) _playerController = &player->GetTransform();
}

void WaveLootDropper::Awake() {
    _wave = GetComponent<Wave>();
    if (!_wave) {
        Log::Error("WaveLootDropper on '" + GetGameObject().Path() + "' has no Wave on its object");
        return;
    }
    _wave->Started.Add(this, &WaveLootDropper::OnWaveStarted);
    _wave->Completed.Add(this, &WaveLootDropper::OnWaveCompleted);
}

void WaveLootDropper::OnWaveStarted() {
    // A wave begun again while it runs keeps one subscription, so each death pays once.
    EnemyController::Died.Remove(this, &WaveLootDropper::OnEnemyDied);
    EnemyController::Died.Add(this, &WaveLootDropper::OnEnemyDied);
    _lastDropedIndex = 0;
    const size_t n = _lootToDrop ? _lootToDrop->Loots().size() : 0;
    _lootAtEveryDeath = n > 0 ? static_cast<int32_t>(_wave->EnemiesAmount() / static_cast<int64_t>(n)) : kNoItems;
}

void WaveLootDropper::OnWaveCompleted() { EnemyController::Died.Remove(this, &WaveLootDropper::OnEnemyDied); }

void WaveLootDropper::OnEnemyDied(EnemyController* const& enemy) {
    if (!enemy) return;
    DropCoin(*enemy);
    const size_t n = _lootToDrop ? _lootToDrop->Loots().size() : 0;
    if (static_cast<size_t>(_lastDropedIndex) >= n) return;  // every item has had its turn
    const int32_t died = _wave->DiedEnemies();
    if (_lootAtEveryDeath == 0) return;  // fewer enemies than items: no count qualifies
    if (died % _lootAtEveryDeath == 0) DropItem(*enemy);
}

void WaveLootDropper::DropItem(EnemyController& enemy) {
    LootInfo* item = _lootToDrop->Loots()[static_cast<size_t>(_lastDropedIndex)];
    if (item && item->PickedParts() != item->PartsPickToUnlock())
        LootDropper::DropItemPiece(GetScene(), *item, enemy.GetTransform(), _playerController);
    ++_lastDropedIndex;  // an item already complete passes its turn with nothing in its place
}

void WaveLootDropper::DropCoin(EnemyController& enemy) {
    if (_wallet) _wallet->Replenish(enemy.CoinsReward());
    if (_coinDropPool) _coinDropPool->DropCoins(_coinsToDrop, enemy.GetTransform());
}

BULWARK_COMPONENT(WaveLootDropper)

}  // namespace bulwark
