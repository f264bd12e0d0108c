/*
 * Runs one list of behaviour checks against each backend that test::PrefsBackends() returns. For
 * each pairing of test and backend gtest builds a new fixture, whose SetUp has the backend make a
 * store in a temporary directory of its own. The tests then use nothing but the PrefsStore
 * interface, so a new backend joins by being added to that list. Since the store is new each time,
 * tests can reuse key names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/prefs/TrickyKeys.h"
#include "support/PrefsBackends.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

using test::PrefsBackend;

// The behaviour every PrefsStore backend must share, run against each of them.
class PrefsStoreContract : public ::testing::TestWithParam<PrefsBackend> {
protected:
    void SetUp() override {
        store_ = GetParam().make(dir_);
        ASSERT_NE(store_, nullptr);
    }

    // Declared before store_ so that it is destroyed after it: a store with a file in the
    // directory closes first.
    TempDir dir_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsStoreContract, IntsRoundTripAndOverwrite) {
    // One key takes the values in turn, so each write after the first is also an overwrite. The
    // default of 42 is not in the list, so a lost value cannot pass for a stored one.
    for (int32_t value : {0, 1, -1, 250, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EXPECT_TRUE(store_->SetInt("wallet", value));
        EXPECT_EQ(store_->GetInt("wallet", 42), value);
    }
    EXPECT_EQ(store_->GetInt("missing", 42), 42);
}

TEST_P(PrefsStoreContract, StringsRoundTripAndOverwrite) {
    // The empty string must come back as "", not as "default": a stored empty value differs from a
    // missing key.
    for (const char* value : {"True", "False", "", "  padded  ", "it's \"quoted\"", "\xE2\x9C\x93 ok"}) {
        EXPECT_TRUE(store_->SetString("wave_button_clicked", value));
        EXPECT_EQ(store_->GetString("wave_button_clicked", "default"), value);
    }
    EXPECT_EQ(store_->GetString("missing", "default"), "default");
}

// A default-constructed view has no data pointer at all; it must still mean "".
TEST_P(PrefsStoreContract, EmptyViewsAreEmptyStrings) {
    EXPECT_TRUE(store_->SetInt(std::string_view(), 4));
    EXPECT_EQ(store_->GetInt("", 0), 4);
    EXPECT_TRUE(store_->SetString("empty", std::string_view()));
    EXPECT_TRUE(store_->HasKey("empty"));
    EXPECT_EQ(store_->GetString("empty", "d"), "");
}

TEST_P(PrefsStoreContract, ReadingTheOtherKindGivesTheDefault) {
    // A key holds one value of one kind. Text "7" is not parsed into the int 7, and the int
    // written below replaces the text instead of sitting beside it.
    store_->SetString("vibration_state", "7");
    EXPECT_EQ(store_->GetInt("vibration_state", -3), -3);
    EXPECT_EQ(store_->GetString("vibration_state", "d"), "7");

    store_->SetInt("vibration_state", 7);
    EXPECT_EQ(store_->GetString("vibration_state", "d"), "d");
    EXPECT_EQ(store_->GetInt("vibration_state", -3), 7);
    EXPECT_TRUE(store_->HasKey("vibration_state"));
}

TEST_P(PrefsStoreContract, DeleteKeyRemovesOnlyThatKey) {
    store_->SetInt("wallet", 10);
    store_->SetString("vibration_state", "True");
    EXPECT_TRUE(store_->DeleteKey("wallet"));
    EXPECT_FALSE(store_->HasKey("wallet"));
    EXPECT_EQ(store_->GetInt("wallet", 5), 5);
    EXPECT_TRUE(store_->HasKey("vibration_state"));
    // Deleting a key that was never set counts as success.
    EXPECT_TRUE(store_->DeleteKey("never_set"));
}

TEST_P(PrefsStoreContract, DeleteAllEmptiesTheStore) {
    store_->SetInt("wallet", 10);
    store_->SetString("vibration_state", "True");
    EXPECT_TRUE(store_->DeleteAll());
    EXPECT_FALSE(store_->HasKey("wallet"));
    EXPECT_FALSE(store_->HasKey("vibration_state"));
    // The emptied store must still take writes.
    store_->SetInt("wallet", 3);
    EXPECT_EQ(store_->GetInt("wallet", 0), 3);
}

TEST_P(PrefsStoreContract, TrickyKeysAreDistinctAndVerbatim) {
    const auto keys = TrickyKeys();
    // All keys are written before the first is read, so keys that a backend merges show up. If
    // case were folded, "wallet" (key 2) would read 103, the value of "Wallet", instead of 102.
    for (std::size_t i = 0; i < keys.size(); ++i) store_->SetInt(keys[i], static_cast<int32_t>(i) + 100);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_TRUE(store_->HasKey(keys[i]));
        EXPECT_EQ(store_->GetInt(keys[i], -1), static_cast<int32_t>(i) + 100);
    }
    // This turns each key from int to text and uses the key as its own value, so the awkward bytes
    // and the 100003-byte string are tested as values too.
    for (const auto& key : keys) store_->SetString(key, key);
    for (const auto& key : keys) EXPECT_EQ(store_->GetString(key, "?"), key);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreContract, ::testing::ValuesIn(test::PrefsBackends()), test::PrefsBackendName);

}  // namespace
}  // namespace bulwark
