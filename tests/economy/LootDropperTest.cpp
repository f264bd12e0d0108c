#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/Drop.h"
#include "economy/DropPool.h"
#include "economy/LootCollectionSO.h"
#include "economy/LootDropper.h"
#include "economy/LootInfo.h"
#include "economy/Rarity.h"
#include "economy/RarityCollection.h"
#include "economy/WalletSO.h"
#include "economy/WaveLootDropper.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "support/SiegeScene.h"
#include "waves/Wave.h"

namespace bulwark {
namespace {

TEST(LootDropperRarity, TheRollTakesTheRarestRarityAboveTheValueWhenTheFirstIsAboveIt) {
    Rarity a, b, c;
    a._dropChance = 1.0f;
    b._dropChance = 0.3f;
    c._dropChance = 0.1f;
    struct Case {
        std::vector<Rarity*> order;
        float v;
        Rarity* expected;
    };
    const std::vector<Case> cases = {
        {{&a, &b, &c}, 0.05f, &c}, {{&a, &b, &c}, 0.2f, &b}, {{&a, &b, &c}, 0.3f, &a},
        {{&a, &b, &c}, 1.0f, &a},  {{&a, &b, &c}, 0.0f, &c}, {{&b, &a, &c}, 0.2f, &b},  // A is commoner than B: never
        {{&b, &a, &c}, 0.5f, &b},  // the first is not above v: the first
        {{&c, &b, &a}, 0.05f, &c}, {{}, 0.5f, nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(LootDropper::RollRarity(k.order, k.v), k.expected) << k.v;
}

// A siege field with an enemy pool, a wallet, a coin pool whose pieces slide to a hero, and
// two rarities with items whose parts drop as pieces of their own.
class LootDropperTest : public ::testing::Test {
protected:
    LootDropperTest() {
        siege.BuildCastle({{0, 0, 15}});
        pool = &siege.AddPool({"Orc", 4.0f, 0.5f, 30});
        hero = &siege.scene.CreateObject("Hero");
        hero->GetTransform().SetPosition({0, 0, 8});
        coinPool = &siege.scene.CreateObject("Coins").AddComponent<DropPool>([&](DropPool& p) {
            p._prefab = &coinTemplate;
            p.SetPlayer(&hero->GetTransform());
        });
        common._dropChance = 1.0f;
        rare._dropChance = 0.2f;
        rarities._rarities = {&common, &rare};
    }

    LootInfo& AddItem(const std::string& name, Rarity& rarity, int32_t parts) {
        auto item = std::make_unique<LootInfo>();
        item->_name = name;
        item->_rarity = &rarity;
        item->_partsPickToUnlock = parts;
        item->_dropPrefab = &partTemplate;
        items.push_back(std::move(item));
        loots._loots.push_back(items.back().get());
        return *items.back();
    }
    LootDropper& AddDropper(float itemChance, int32_t coins = 3) {
        return siege.scene.CreateObject("Loot").AddComponent<LootDropper>([&](LootDropper& d) {
            d._lootCollection = &loots;
            d._rarityCollection = &rarities;
            d._wallet = &wallet;
            d._itemDropChance = itemChance;
            d._coinsToDrop = coins;
            d._coinDropPool = coinPool;
        });
    }
    EnemyController& Spawn(int32_t coinsReward) {
        EnemyController& e = siege.Spawn(*pool, {2, 0, 0});
        e.SetCoinsReward(coinsReward);
        return e;
    }
    // Drop pieces out in the scene (handed out, not yet collected), by name.
    std::vector<std::string> FlyingPieces() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < siege.scene.RootCount(); ++i) {
            GameObject& go = siege.scene.Root(i);
            if (go.GetComponent<Drop>() && go.ActiveSelf()) out.push_back(go.Name());
        }
        return out;
    }

    Engine engine;
    test::SiegeScene siege{engine};
    EnemyPool* pool = nullptr;
    GameObject* hero = nullptr;
    DropPool* coinPool = nullptr;
    CodeTemplate coinTemplate{"Coin", [](GameObject& go) { go.AddComponent<Drop>(); }};
    CodeTemplate partTemplate{"Part", [](GameObject& go) { go.AddComponent<Drop>(); }};
    WalletSO wallet;
    Rarity common, rare;
    RarityCollection rarities;
    LootCollectionSO loots;
    std::vector<std::unique_ptr<LootInfo>> items;
};

TEST_F(LootDropperTest, CoinsAreInTheWalletOnTheFrameOfTheDeathAndPiecesFlyOut) {
    AddDropper(0.0f);
    EnemyController& orc = Spawn(7);
    engine.StepFrames(1);
    siege.Kill(orc);
    EXPECT_EQ(wallet.Balance(), 7);
    EXPECT_EQ(FlyingPieces(), (std::vector<std::string>{"Coin", "Coin", "Coin"}));
    for (const std::string& name : FlyingPieces()) EXPECT_EQ(name, "Coin");

    // Collecting the pieces adds nothing.
    engine.AdvanceSeconds(5.0f);
    EXPECT_TRUE(FlyingPieces().empty());
    EXPECT_EQ(wallet.Balance(), 7);
    EXPECT_EQ(coinPool->Stored().size(), 3u);
}

TEST_F(LootDropperTest, AnItemRollCountsAPartOfALockedItemAtOnceAndThrowsItsPiece) {
    LootInfo& sword = AddItem("Sword", common, 1);
    AddDropper(1.0f);
    EnemyController& orc = Spawn(7);
    engine.StepFrames(1);
    siege.Kill(orc);
    // Unlocked on the frame of the death, while the piece is still in the air.
    EXPECT_TRUE(sword.IsUnlocked());
    EXPECT_EQ(wallet.Balance(), 0);
    EXPECT_EQ(FlyingPieces(), std::vector<std::string>{"Part"});

    // With every item unlocked the roll pays coins instead.
    EnemyController& next = Spawn(5);
    siege.Kill(next);
    EXPECT_EQ(wallet.Balance(), 5);
    EXPECT_EQ(sword.PickedParts(), 1);
    engine.AdvanceSeconds(5.0f);
    EXPECT_TRUE(FlyingPieces().empty());  // the part slid to the hero too
}

// A wave of E orcs of the pool, with its dropper handing out the given items.
class WaveLootDropperTest : public LootDropperTest {
protected:
    Wave& MakeWave(int32_t enemies) {
        GameObject& go = siege.scene.CreateObject("Wave1");
        wave = &go.AddComponent<Wave>([&](Wave& w) {
            w.spawnDelay = 0;
            w._duration = 0.1f;
            w._enemies = {WaveEnemiesInfo{pool, enemies, 30, 1, 2}};
        });
        dropper = &go.AddComponent<WaveLootDropper>([&](WaveLootDropper& d) {
            d._lootToDrop = &loots;
            d._wallet = &wallet;
            d._coinsToDrop = 1;
            d._coinDropPool = coinPool;
        });
        dropper->SetPlayer(&hero->GetTransform());
        return *wave;
    }
    // Begins the wave, lets every enemy out, and kills them one by one; the parts picked of
    // every item after each death.
    std::vector<std::vector<int32_t>> PlayWave() {
        wave->BeginSpawn();
        engine.AdvanceSeconds(0.5f);
        // Enemies out of their pool stand at the scene root.
        std::vector<EnemyController*> spawned;
        for (size_t i = 0; i < siege.scene.RootCount(); ++i) {
            EnemyController* e = siege.scene.Root(i).GetComponent<EnemyController>();
            if (e && !e->IsDead()) spawned.push_back(e);
        }
        std::vector<std::vector<int32_t>> picks;
        for (EnemyController* e : spawned) {
            siege.Kill(*e);
            std::vector<int32_t> row;
            for (const auto& item : items) row.push_back(item->PickedParts());
            picks.push_back(row);
        }
        return picks;
    }
    // The death numbers (from 1) at which some part was paid.
    static std::vector<int> PaidAt(const std::vector<std::vector<int32_t>>& picks) {
        std::vector<int> out;
        int32_t before = 0;
        for (size_t d = 0; d < picks.size(); ++d) {
            int32_t sum = 0;
            for (int32_t p : picks[d]) sum += p;
            if (sum != before) out.push_back(static_cast<int>(d + 1));
            before = sum;
        }
        return out;
    }

    Wave* wave = nullptr;
    WaveLootDropper* dropper = nullptr;
};

TEST_F(WaveLootDropperTest, ItemsArePaidInOrderAtEveryFlooredShareOfTheWave) {
    struct Case {
        int32_t enemies;
        int items;
        std::vector<int> paidAt;
    };
    const std::vector<Case> cases = {
        {10, 3, {3, 6, 9}},
        {2, 3, {}},
        {7, 7, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enemies) + " enemies, " + std::to_string(c.items) + " items");
        items.clear();
        loots._loots.clear();
        siege.prefs.DeleteAll();
        for (int i = 0; i < c.items; ++i) AddItem("Item" + std::to_string(c.enemies) + "_" + std::to_string(i), rare, 5);
        MakeWave(c.enemies);
        const auto picks = PlayWave();
        ASSERT_EQ(picks.size(), static_cast<size_t>(c.enemies));
        EXPECT_EQ(PaidAt(picks), c.paidAt);
        // In list order: item k is paid k-th.
        for (size_t k = 0; k < c.paidAt.size(); ++k) EXPECT_EQ(picks[c.paidAt[k] - 1][k], 1);
        // Coins at every death.
        EXPECT_EQ(wallet.Balance(), 2 * c.enemies);
        Destroy(wave->GetGameObject());
        engine.StepFrames(1);
    }
}

TEST_F(WaveLootDropperTest, AnItemAlreadyCompletePassesItsTurnAndDeathsOutsideTheWavePayNothing) {
    LootInfo& done = AddItem("Done", rare, 1);
    LootInfo& next = AddItem("Next", rare, 1);
    done.Pick();
    MakeWave(4);
    EnemyController& early = Spawn(9);
    engine.StepFrames(1);
    siege.Kill(early);  // before the wave: the wave's dropper does not hear it
    EXPECT_EQ(wallet.Balance(), 0);

    const auto picks = PlayWave();
    // Death 2 was Done's turn, death 4 Next's.
    EXPECT_EQ(picks, (std::vector<std::vector<int32_t>>{{1, 0}, {1, 0}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(next.IsUnlocked());
    EXPECT_EQ(wallet.Balance(), 8);

    EnemyController& late = Spawn(9);
    siege.Kill(late);  // after the wave completed
    EXPECT_EQ(wallet.Balance(), 8);
}

}  // namespace
}  // namespace bulwark
