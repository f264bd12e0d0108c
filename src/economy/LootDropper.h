#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class DropPool;
class EnemyController;
class FieldSet;
class LootCollectionSO;
class LootInfo;
class Rarity;
class RarityCollection;
class Scene;
class Transform;
class WalletSO;

// Pays out every enemy death in the scene at once: the enemy's coins, or with a fixed chance a
// part of a random locked item of a rolled rarity; then throws the matching pieces.
class LootDropper : public Component {
public:
    LootCollectionSO* _lootCollection = nullptr;
    RarityCollection* _rarityCollection = nullptr;
    WalletSO* _wallet = nullptr;
    float _itemDropChance = 0.05f;
    int32_t _coinsToDrop = 3;
    DropPool* _coinDropPool = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

    // The rarest rarity whose chance is above v when the first one's is, else the first one
    // (of equal chances the earliest); null for no rarities.
    static Rarity* RollRarity(const std::vector<Rarity*>& rarities, float v);
    // Counts one part of the item and throws its piece out of the dropper towards `hero`.
    static void DropItemPiece(Scene& scene, LootInfo& item, const Transform& dropper, Transform* hero);

private:
    void OnEnemyDied(EnemyController* const& enemy);
    void DropItem(EnemyController& enemy);
    void DropCoin(EnemyController& enemy);
};

}  // namespace bulwark
