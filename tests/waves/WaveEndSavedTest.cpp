/*
 * Plays waves against a real SQLite store in a temporary directory and checks what reaches the
 * main file and its backup copy. The fixture wires a living hero, three waves without enemies and
 * a controller, so PlayWave takes one wave from start to saved end. One test reads the backup
 * after each wave; the other makes the database refuse half of a save and checks that neither half
 * is kept.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsFileCheck.h"
#include "platform/prefs/SqlitePrefsCopy.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "player/PlayerController.h"
#include "support/TempDir.h"
#include "waves/LevelLoaderSO.h"
#include "waves/Wave.h"
#include "waves/WavesController.h"

// A wave's end saves the level's wave index and the wave number together, then refreshes the
// store's last-good copy.

namespace bulwark {
namespace {

namespace fs = std::filesystem;

class WaveEndSaved : public ::testing::Test {
protected:
    WaveEndSaved() {
        // Enemy events are static and outlive a test, so they are cleared both before and after to
        // keep old subscribers out.
        EnemyController::ResetStaticEvents();
        auto opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
        // A constructor cannot use ASSERT, which returns a value-less result, so a failed open is
        // reported with its error text.
        EXPECT_TRUE(opened) << opened.error;
        store = std::move(opened.store);
        engine.SetPrefsStore(store.get());
        Scene& scene = engine.LoadEmptyScene("Level");
        loader._scenes = {1, 2, 3};
        GameObject& heroObject = scene.CreateObject("Hero");
        // The hero has to be alive when a wave ends, or the controller would not count the wave.
        heroObject.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 100; });
        PlayerController* player = &heroObject.AddComponent<PlayerController>();
        GameObject& root = scene.CreateObject("Waves");
        std::vector<Wave*> waves;
        for (int i = 0; i < 3; ++i) {
            GameObject& go = scene.CreateObject("Wave" + std::to_string(i + 1), &root);
            // One empty row: the wave completes a second after it begins.
            waves.push_back(&go.AddComponent<Wave>([](Wave& w) { w._enemies = {WaveEnemiesInfo{nullptr, 0, 1, 1, 1}}; }));
        }
        controller = &root.AddComponent<WavesController>([&](WavesController& w) {
            w._levelLoaderSO = &loader;
            w._waves = waves;
            w._playerController = player;
        });
    }
    ~WaveEndSaved() override {
        // The level goes first, while the store its components save to is still attached; the
        // store is then detached before it is destroyed.
        engine.LoadEmptyScene("After");
        engine.SetPrefsStore(nullptr);
        EnemyController::ResetStaticEvents();
    }

    void PlayWave() {
        controller->BeginWave();
        engine.AdvanceSeconds(1.1f);
    }

    // What the last-good copy holds under key (-1 when absent), read from a scratch copy.
    int32_t Copied(const std::string& key) {
        // Waits for the backup to be finished, so that the file copied below is complete.
        EXPECT_TRUE(store->FinishBackup());
        const fs::path scratch = dir / "scratch";
        fs::create_directories(scratch);
        // Opening a scratch copy keeps this check from touching the backup that the test is about.
        fs::copy_file(PrefsBackupPath(store->Path()), scratch / "prefs.sqlite3", fs::copy_options::overwrite_existing);
        // The store is a temporary that is closed at the end of this statement, before the scratch
        // directory is removed.
        int32_t value = SqlitePrefsStore::Open(scratch / "prefs.sqlite3").store->GetInt(key, -1);
        fs::remove_all(scratch);
        return value;
    }

    // Declared first so that it is destroyed last, after the store has closed its file inside it.
    TempDir dir;
    std::unique_ptr<SqlitePrefsStore> store;
    Engine engine;
    LevelLoaderSO loader;
    WavesController* controller = nullptr;
};

TEST_F(WaveEndSaved, EveryWaveEndRefreshesTheLastGoodCopy) {
    PlayWave();
    // The index counts passed waves from 0 and the wave number starts at 1, so one finished wave
    // gives 1 and 2.
    EXPECT_EQ(Copied("1current_wave_index"), 1);
    EXPECT_EQ(Copied("waves_passed"), 2);
    PlayWave();
    EXPECT_EQ(Copied("1current_wave_index"), 2);
    EXPECT_EQ(CheckPrefsCopy(PrefsBackupPath(store->Path())), "");
}

TEST_F(WaveEndSaved, TheWaveIndexMovesOnOnlyWithTheWaveNumber) {
    // The first wave creates the waves_passed row; the trigger below fires on updates of an
    // existing row and would miss an insert.
    PlayWave();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store->Path().c_str(), &db), SQLITE_OK);
    // Rejects just the waves_passed update. The index update on its own would go through, which is
    // what shows whether the two are saved as one unit.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER full BEFORE UPDATE ON prefs WHEN old.key = 'waves_passed' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    PlayWave();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk full"));
    // Both values stay as the first wave left them; an index of 2 beside a wave number of 2 would
    // mean half a save was kept.
    EXPECT_EQ(store->GetInt("1current_wave_index", -1), 1);
    EXPECT_EQ(store->GetInt("waves_passed", -1), 2);
}

}  // namespace
}  // namespace bulwark
