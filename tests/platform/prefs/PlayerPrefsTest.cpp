/*
 * Drives the static PlayerPrefs calls with and without an installed store, checking results both
 * through PlayerPrefs and on the store itself. The installed store is shared static state, so the
 * fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetStore(nullptr); }
    // The tests install stores that are locals of the test body, so the pointer must not outlive
    // them.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerPrefsTest, WithoutAStoreLogsOnceAndActsEmpty) {
    LogCapture log;
    PlayerPrefs::SetInt("wallet", 50);
    PlayerPrefs::SetString("vibration_state", "True");
    EXPECT_FALSE(PlayerPrefs::HasKey("wallet"));
    EXPECT_EQ(PlayerPrefs::GetInt("wallet"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("wallet", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("vibration_state"), "");
    EXPECT_EQ(PlayerPrefs::GetString("vibration_state", "False"), "False");
    PlayerPrefs::DeleteKey("wallet");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();

    // Ten calls were made above, yet one line is logged.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("no preference store"), std::string::npos);
}

TEST_F(PlayerPrefsTest, ForwardsToTheInstalledStore) {
    MemoryPrefsStore store;
    PlayerPrefs::SetStore(&store);
    PlayerPrefs::SetInt("wallet", 50);
    PlayerPrefs::SetString("vibration_state", "True");
    EXPECT_EQ(store.GetInt("wallet", 0), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("wallet"), 50);
    EXPECT_EQ(PlayerPrefs::GetString("vibration_state"), "True");
    // The key holds the string "True"; read as an int it gives the default 0.
    EXPECT_EQ(PlayerPrefs::GetInt("vibration_state"), 0);
    PlayerPrefs::DeleteKey("wallet");
    EXPECT_FALSE(store.HasKey("wallet"));
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(PlayerPrefsTest, UninstallingTheStoreStopsForwardingAndReportsAgain) {
    MemoryPrefsStore store;
    PlayerPrefs::SetStore(&store);
    PlayerPrefs::SetInt("wallet", 50);
    PlayerPrefs::SetStore(nullptr);

    LogCapture log;
    PlayerPrefs::SetInt("wallet", 1);
    // The write of 1 went nowhere: the default 3 comes back and the old store keeps 50.
    EXPECT_EQ(PlayerPrefs::GetInt("wallet", 3), 3);
    EXPECT_EQ(store.GetInt("wallet", 0), 50);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace bulwark
