#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/prefs/SqlitePrefsStore.h"
#include "support/BulwarkProcess.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// A bot with coins to spend buys castle upgrades through the HUD button before its first wave,
// and says so on that wave's line.
TEST(CastleSpend, TheBotUpgradesTheCastleBetweenWavesAndTheWaveLineSaysSo) {
    TempDir data;
    std::ofstream(data / "rich.json") << R"({"format": "bulwark-save", "version": 1, "keys": {"wallet": 500}})";
    BulwarkRun imported = RunBulwark("--import-save " + Quoted(data / "rich.json") + " --data-dir " + Quoted(data.Path()));
    ASSERT_EQ(imported.code, 0) << imported.output;
    BulwarkRun r = RunBulwark("--headless --autoplay --levels 1 --seed 7 --seconds 90 --data-dir " + Quoted(data.Path()));
    ASSERT_EQ(r.code, 0) << r.output;
    // 150 and then 300 of the 500: the third upgrade (600) is out of reach. The castle comes
    // first; the shop visits that follow spend the rest.
    EXPECT_NE(r.output.find("bought=upgrade+upgrade+"), std::string::npos) << r.output;
    PrefsOpenResult opened = SqlitePrefsStore::Open(data / "prefs.sqlite3");
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetInt("CastleUpgrader_upgrade_times", -1), 2);
}

}  // namespace
}  // namespace bulwark
