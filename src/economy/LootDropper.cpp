/*
 * Turns each enemy death into a payout: OnEnemyDied rolls between an item and coins, and an item
 * roll that finds nothing falls back to coins. The reward is booked first, through the wallet or
 * the item's Pick, and the flying pieces are thrown afterwards purely for show.
 */
#include "economy/LootDropper.h"

#include "economy/Drop.h"
#include "economy/DropPool.h"
#include "economy/LootCollectionSO.h"
#include "economy/LootInfo.h"
#include "economy/Rarity.h"
#include "economy/RarityCollection.h"
#include "economy/WalletSO.h"
#include "enemies/EnemyController.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace bulwark {

void LootDropper::Reflect(FieldSet& f) {
    f.Field("_lootCollection", _lootCollection);
    f.Field("_rarityCollection", _rarityCollection);
    f.Field("_wallet", _wallet);
    f.Field("_itemDropChance", _itemDropChance);
    f.Field("_coinsToDrop", _coinsToDrop);
    f.Field("_coinDropPool", _coinDropPool);
}

void LootDropper::Awake() {
    if (!_rarityCollection || _rarityCollection->Rarities().empty())
        Log::Error("LootDropper on '" + GetGameObject().Path() + "' has no rarities; every death pays coins");
    // Died belongs to the class and not to one enemy, so a single subscription hears every death.
    EnemyController::Died.Add(this, &LootDropper::OnEnemyDied);
}

void LootDropper::OnEnemyDied(EnemyController* const& enemy) {
    if (!enemy) return;
    if (Random::Value() <= _itemDropChance) DropItem(*enemy);
    else DropCoin(*enemy);
}

// Chances act as thresholds for one shared v, not as weights. With chances 1.0, 0.3 and 0.1, a v
// of 0.2 selects the 0.3 one, 0.05 selects the 0.1 one and 0.5 stays with the first. The middle
// one therefore comes up for v from 0.1 up to 0.3. A null first entry gives null.
Rarity* LootDropper::RollRarity(const std::vector<Rarity*>& rarities, float v) {
    Rarity* selected = rarities.empty() ? nullptr : rarities.front();
    for (Rarity* r : rarities)
        if (r && selected && r->DropChance() < selected->DropChance() && r->DropChance() > v) selected = r;
    return selected;
}

void LootDropper::DropItem(EnemyController& enemy) {
    const float v = Random::Value();
    Rarity* rarity = _rarityCollection ? RollRarity(_rarityCollection->Rarities(), v) : nullptr;
    LootInfo* item = rarity && _lootCollection ? _lootCollection->GetRandomLoot(rarity) : nullptr;
    // Reached without rarities or a collection, and also when every item of the rolled rarity is
    // unlocked; no other rarity is tried.
    if (!item) {
        DropCoin(enemy);
        return;
    }
    // Item pieces slide to the same hero as the coins.
    DropItemPiece(GetScene(), *item, enemy.GetTransform(), _coinDropPool ? _coinDropPool->Player() : nullptr);
}

void LootDropper::DropItemPiece(Scene& scene, LootInfo& item, const Transform& dropper, Transform* hero) {
    // The part is counted before anything is spawned, so a missing or faulty template costs the
    // player only the visual.
    item.Pick();
    const Template* prefab = item.DropPrefab();
    if (!prefab) return;  // counted all the same; there is just nothing to see
    GameObject& made = scene.Instantiate(*prefab);
    made.GetTransform().SetPosition(dropper.Position());
    made.GetTransform().SetRotation(Quaternion::Identity());
    Drop* piece = made.GetComponent<Drop>();
    if (!piece) {
        Log::Error("Drop template " + prefab->Name() + " of item " + item.Name() + " has no Drop");
        return;
    }
    // A null hero is allowed: the piece then finishes its show where it landed.
    piece->Init(hero);
    piece->DropBy(dropper);
}

// The whole reward is paid at once, and the number of pieces does not depend on it: by default 3
// fly out for a reward of 10 or 500 alike. Wallet and pool are each optional.
void LootDropper::DropCoin(EnemyController& enemy) {
    if (_wallet) _wallet->Replenish(enemy.CoinsReward());
    if (_coinDropPool) _coinDropPool->DropCoins(_coinsToDrop, enemy.GetTransform());
}

BULWARK_COMPONENT(LootDropper)

}  // namespace bulwark
