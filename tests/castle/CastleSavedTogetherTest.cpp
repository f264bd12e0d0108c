#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/CastleScene.h"
#include "support/TempDir.h"

// The castle's keys are written together: a save or a reset that cannot finish (a kill, a full
// disk) leaves the castle as it was before it, never part old and part new.

namespace bulwark {
namespace {

// Makes the store's file refuse one kind of change to one key, as a disk that fills up half-way
// through a save would.
void RefuseChanges(const std::filesystem::path& store, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.string().c_str(), &db), SQLITE_OK);
    const std::string when = " ON prefs WHEN '" + key + "' IN (old.key) BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
    const std::string sql = "CREATE TRIGGER refuse_delete BEFORE DELETE" + when +
                            "CREATE TRIGGER refuse_update BEFORE UPDATE" + when;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class CastleSavedTogether : public ::testing::Test {
protected:
    // One run of a level on the store in dir: the castle loads, `play` acts, the run ends.
    template <typename Play>
    void Run(Play&& play) {
        auto opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
        ASSERT_TRUE(opened) << opened.error;
        Engine engine;
        store = opened.store.get();
        engine.SetPrefsStore(opened.store.get());
        engine.LoadEmptyScene("Level");
        CastleScene castle(engine, {30, 40, 50, 60, 70});
        engine.StepFrames(1);
        play(castle);
        store = nullptr;
    }

    std::vector<bool> Standing() {
        std::vector<bool> standing;
        Run([&](CastleScene& c) {
            for (GameObject* house : c.houses) standing.push_back(house->ActiveSelf());
        });
        return standing;
    }

    TempDir dir;
    SqlitePrefsStore* store = nullptr;  // the run's store while it plays
};

TEST_F(CastleSavedTogether, AResetThatCannotFinishLeavesTheCastleAsBeforeTheLastFall) {
    Run([](CastleScene& c) {
        for (size_t i = 0; i < 4; ++i) c.Kill(i);
    });
    RefuseChanges(dir / "prefs.sqlite3", "house3_health");
    Run([](CastleScene& c) {
        LogCapture log;
        c.Kill(4);  // the full fall: every key is deleted, but house3's cannot be
        EXPECT_TRUE(log.Contains(LogLevel::Error, "disk full"));
    });
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(CastleSavedTogether, ASaveThatCannotFinishKeepsTheSaveBeforeIt) {
    Run([](CastleScene& c) {
        c.Hit(2, 5);
        c.Kill(0);  // saves 0, 40, 45, 60, 70
    });
    RefuseChanges(dir / "prefs.sqlite3", "house3_health");
    Run([this](CastleScene& c) {
        LogCapture log;
        c.Hit(3, 20);
        c.Kill(1);  // would save 0, 0, 45, 40, 70; house3's value cannot be written
        // Written behind the frame: reported once the writer is through (by the first frame
        // after it, or here, where the store waits for it).
        EXPECT_FALSE(store->FinishWrites());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "disk full"));
    });
    Run([](CastleScene& c) {
        EXPECT_EQ(c.Holder(1).Health(), 40);
        EXPECT_EQ(c.Holder(3).Health(), 60);
        EXPECT_FALSE(c.houses[0]->ActiveSelf());
        EXPECT_TRUE(c.houses[1]->ActiveSelf());
    });
}

}  // namespace
}  // namespace bulwark
