#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "economy/Drop.h"
#include "economy/LootDropper.h"
#include "economy/LootInfo.h"
#include "enemies/EnemyController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/TempDir.h"
#include "waves/Wave.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {
namespace {

const char* const kLockedItems[] = {"Spear",      "Crossbow",   "Hammer",     "StormBow",
                                     "ChainArmor", "PlateArmor", "SwiftBoots", "WingedBoots"};

// Level 1 as the game loads it, its waves begun one after another, and every enemy struck dead
// as soon as it is out: the level's own loot dropper pays for the deaths.
class LevelLootTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnemyController::ResetStaticEvents();
        PrefsOpenResult opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
        ASSERT_TRUE(opened) << opened.error;
        store = std::move(opened.store);
        engine.SetPrefsStore(store.get());
        EnemyController::Spawned.Add([this](EnemyController* const& e) { enemies.push_back(e); });
        EnemyController::Died.Add([this](EnemyController* const&) { ++deaths; });
        LoadErrors errors;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, 1, errors)) << FormatErrors(errors);
        scene = &engine.ActiveScene();
        for (const char* w : {"Waves/Wave1", "Waves/Wave2", "Waves/Wave3"})
            waves.push_back(scene->Find(w)->GetComponent<Wave>());
        dropper = scene->Find("Loot")->GetComponent<LootDropper>();
        ASSERT_NE(dropper, nullptr);
        engine.StepFrames(1);
        for (Building* b : scene->Find("Castle")->GetComponent<Castle>()->Buildings())
            b->DamageReciever()->ChangeHealth(1'000'000);
    }
    void TearDown() override { EnemyController::ResetStaticEvents(); }

    LootInfo& Item(const std::string& name) {
        LoadErrors errors;
        LootInfo* item = engine.System<ContentLibrary>().Assets().Load<LootInfo>("items/" + name, errors);
        EXPECT_NE(item, nullptr) << FormatErrors(errors);
        return *item;
    }
    int StoredParts(const std::string& name) { return store->GetInt(name + "_picked_parts", 0); }

    // Plays on until `kills` enemies have died or the waves are over.
    void KillUntil(int kills) {
        for (Wave* w : waves) w->Completed.Add([this] { next = true; });
        for (int frame = 0; frame < 60 * 600 && deaths < kills; ++frame) {
            if (next && begun < waves.size()) {
                next = false;
                waves[begun++]->BeginSpawn();
            }
            for (EnemyController* e : enemies)
                if (e->GetGameObject().ActiveInHierarchy() && e->DamageReciever()->Health() > 0)
                    e->DamageReciever()->TakeDamage(DamageInfo(nullptr, e->DamageReciever()->Health(), 0));
            engine.StepFrames(1);
        }
    }
    int PartPieces() {
        int pieces = 0;
        for (size_t i = 0; i < scene->RootCount(); ++i)
            if (scene->Root(i).Name().rfind("ItemPart", 0) == 0 && scene->Root(i).GetComponent<Drop>()) ++pieces;
        return pieces;
    }

    TempDir dir;
    std::unique_ptr<SqlitePrefsStore> store;
    Engine engine;
    Scene* scene = nullptr;
    LootDropper* dropper = nullptr;
    std::vector<Wave*> waves;
    std::vector<EnemyController*> enemies;
    int deaths = 0;
    size_t begun = 0;
    bool next = true;
};

TEST_F(LevelLootTest, TheLevelsKillsCountPartsOfLockedItemsAndThrowTheirPieces) {
    KillUntil(1000);  // the whole level: its three waves and the boss
    ASSERT_GE(deaths, 80);
    int parts = 0;
    for (const char* name : kLockedItems) {
        LootInfo& item = Item(name);
        EXPECT_EQ(StoredParts(name), item.PickedParts()) << name;
        EXPECT_LE(item.PickedParts(), item.PartsPickToUnlock()) << name;
        parts += item.PickedParts();
    }
    // About one death in seventeen pays a part at the level's chance.
    EXPECT_GT(parts, 0) << deaths << " deaths";
    EXPECT_LT(parts, 20);
    EXPECT_EQ(PartPieces(), parts);  // every counted part threw its own piece
}

TEST_F(LevelLootTest, CollectingEveryPartOfAnItemUnlocksItAndItsWeapon) {
    dropper->_itemDropChance = 1;  // every death rolls an item
    LootInfo& spear = Item("Spear");
    LoadErrors errors;
    WeaponInfo* weapon = engine.System<ContentLibrary>().Assets().Load<WeaponInfo>("weapons/Spear", errors);
    ASSERT_NE(weapon, nullptr) << FormatErrors(errors);
    ASSERT_FALSE(spear.IsUnlocked());
    ASSERT_FALSE(weapon->IsUnlocked());

    KillUntil(60);
    ASSERT_GE(deaths, 60);
    EXPECT_TRUE(spear.IsUnlocked());
    EXPECT_TRUE(weapon->IsUnlocked());
    // Complete, and never picked past its count by the deaths after it was unlocked.
    EXPECT_EQ(StoredParts("Spear"), spear.PartsPickToUnlock());
    EXPECT_GT(StoredParts("Crossbow") + StoredParts("Hammer"), 0);  // the rarer rolls count too
}

}  // namespace
}  // namespace bulwark
