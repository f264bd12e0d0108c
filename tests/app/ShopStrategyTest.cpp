#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/prefs/SqlitePrefsStore.h"
#include "support/BulwarkProcess.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string FirstWaveLine(const std::string& output) {
    const size_t at = output.find("wave: level=1 wave=1 ");
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

// Before its first wave on a fresh install the bot walks into the shops, puts on the free
// armor and boots (nothing is worn yet) and buys their levels with what it has; the wave's
// line says so and the store keeps what it wears.
TEST(ShopStrategy, TheBotWearsTheBestUnlockedItemsAndBuysWhatItCanAfford) {
    TempDir data;
    std::ofstream(data / "coins.json") << R"({"format": "bulwark-save", "version": 1, "keys": {"wallet": 90}})";
    BulwarkRun imported = RunBulwark("--import-save " + Quoted(data / "coins.json") + " --data-dir " + Quoted(data.Path()));
    ASSERT_EQ(imported.code, 0) << imported.output;
    BulwarkRun r = RunBulwark("--headless --autoplay --levels 1 --seed 7 --seconds 40 --data-dir " + Quoted(data.Path()));
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string line = FirstWaveLine(r.output);
    EXPECT_NE(line.find("wear:LeatherArmor"), std::string::npos) << r.output;
    EXPECT_NE(line.find("wear:LeatherBoots"), std::string::npos) << line;
    EXPECT_NE(line.find("upgrade:"), std::string::npos) << line;
    EXPECT_EQ(line.find("wear:ChainArmor"), std::string::npos) << "locked items are never worn: " << line;
    PrefsOpenResult opened = SqlitePrefsStore::Open(data / "prefs.sqlite3");
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetInt("last_picked_armor", -1), 0);
    EXPECT_EQ(opened.store->GetInt("last_picked_boots", -1), 0);
}

}  // namespace
}  // namespace bulwark
