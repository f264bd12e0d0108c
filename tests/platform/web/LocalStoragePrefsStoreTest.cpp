// The browser build's preference store over the page's local storage (here run-node.mjs's
// stand-in of the Storage interface, which can be told to refuse writes).
#include <gtest/gtest.h>

#include <emscripten.h>

#include <limits>

#include "platform/prefs/GamePrefsStore.h"
#include "platform/prefs/TrickyKeys.h"
#include "platform/web/LocalStoragePrefsStore.h"

namespace bulwark {
namespace {

class LocalStoragePrefs : public ::testing::Test {
protected:
    // Empties the whole storage, not just the store's own keys, so that counts of raw entries
    // start from zero. It always removes key(0) because the remaining entries move up after each
    // removal.
    void SetUp() override {
        EM_ASM({
            const s = Module.localStorage;
            while (s.length) s.removeItem(s.key(0));
            s.refuseWrites = false;
        });
    }
    // Runs even when an ASSERT has ended the test early, so a refusal switched on there cannot
    // spill over into the next test.
    void TearDown() override { EM_ASM({ Module.localStorage.refuseWrites = false; }); }

    // Reports a failed opening with EXPECT, since ASSERT can only be used in functions that return
    // void. Tests that need the notice call LocalStoragePrefsStore::Open directly, as this helper
    // passes on the store alone.
    static std::unique_ptr<PrefsStore> Open() {
        GamePrefsOpenResult opened = LocalStoragePrefsStore::Open();
        EXPECT_TRUE(opened) << opened.error;
        return std::move(opened.store);
    }
};

TEST_F(LocalStoragePrefs, ValuesOfEveryKeyComeBackAfterReopening) {
    {
        // The inner scope closes this store before the next one opens, so the values read below
        // must come from the page's storage and not from memory.
        auto store = Open();
        int32_t n = 0;
        for (const std::string& key : TrickyKeys()) {
            ASSERT_TRUE(store->SetInt(key, n++));
            ASSERT_TRUE(store->SetString(key + "#text", key + " value \xF0\x9F\x8F\xB0"));
        }
        ASSERT_TRUE(store->SetInt("min", std::numeric_limits<int32_t>::min()));
        ASSERT_TRUE(store->SetInt("max", std::numeric_limits<int32_t>::max()));
        ASSERT_TRUE(store->SetString("empty", ""));
    }
    auto store = Open();
    int32_t n = 0;
    for (const std::string& key : TrickyKeys()) {
        // Numbers were given out in list order, so counting again in the same order finds each
        // key's own value. The default -7 is never stored, so a lost key cannot pass for a found
        // one. The key is cut to 20 characters only for the failure message.
        EXPECT_EQ(store->GetInt(key, -7), n++) << key.substr(0, 20);
        EXPECT_EQ(store->GetString(key + "#text", "none"), key + " value \xF0\x9F\x8F\xB0");
    }
    EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(store->HasKey("empty"));
    // The default "x" tells a stored empty string apart from a missing key.
    EXPECT_EQ(store->GetString("empty", "x"), "");
    // Read as the other kind, a value gives the default; written as the other kind, it is replaced.
    EXPECT_EQ(store->GetString("min", "d"), "d");
    ASSERT_TRUE(store->SetString("min", "now text"));
    EXPECT_EQ(Open()->GetString("min", ""), "now text");
}

TEST_F(LocalStoragePrefs, ARefusedWriteFailsAndKeepsTheOldValue) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("coins", 10));
    EM_ASM({ Module.localStorage.refuseWrites = true; });
    EXPECT_FALSE(store->SetInt("coins", 99));
    EXPECT_FALSE(store->SetString("name", "Ada"));
    EXPECT_FALSE(store->DeleteKey("coins"));
    // The same store is asked first, to show that a refused write does not linger in memory.
    // Reopening at the end shows that the storage itself kept 10 as well.
    EXPECT_EQ(store->GetInt("coins", 0), 10);
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_NE(LocalStoragePrefsStore::LastError().find("full"), std::string::npos) << LocalStoragePrefsStore::LastError();
    EM_ASM({ Module.localStorage.refuseWrites = false; });
    EXPECT_EQ(Open()->GetInt("coins", 0), 10);
}

TEST_F(LocalStoragePrefs, DeletingAllLeavesOtherPagesEntriesAlone) {
    // Written directly and without the "bulwark." prefix that the store's own entries carry, like
    // the entry of another page on the same origin. DeleteAll may only touch its own entries, so
    // clearing the whole storage would fail this test.
    EM_ASM({ Module.localStorage.setItem("other-game", "keep me"); });
    auto store = Open();
    ASSERT_TRUE(store->SetInt("a", 1));
    ASSERT_TRUE(store->SetString("b", "two"));
    ASSERT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(Open()->HasKey("b"));
    EXPECT_EQ(EM_ASM_INT({ return Module.localStorage.getItem("other-game") === "keep me"; }), 1);
}

// Looks at the raw storage behind the store's back, which lets tests count entries such as the
// journal that the store does not offer as keys.
int StoredCount(const char* prefix) {
    return EM_ASM_INT({
        const s = Module.localStorage;
        const p = UTF8ToString($0);
        let n = 0;
        for (let i = 0; i < s.length; ++i) if (s.key(i).startsWith(p)) ++n;
        return n;
    }, prefix);
}

TEST_F(LocalStoragePrefs, ATransactionStoresEverythingAtItsCommitOrNothing) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("gate", 100));
    ASSERT_TRUE(store->BeginTransaction());
    ASSERT_TRUE(store->SetInt("gate", 0));
    ASSERT_TRUE(store->SetString("house", "down"));
    EXPECT_EQ(store->GetInt("gate", -1), 0);  // reads see the transaction's writes at once
    EXPECT_EQ(Open()->GetInt("gate", -1), 100);  // storage does not, until the commit
    ASSERT_TRUE(store->CommitTransaction());
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("gate", -1), 0);
    EXPECT_EQ(reopened->GetString("house", ""), "down");

    // A commit the browser refuses keeps nothing, and the store reads as before it.
    ASSERT_TRUE(store->BeginTransaction());
    // One change and one deletion, so the refused commit has to bring back both an old value and a
    // removed key.
    ASSERT_TRUE(store->SetInt("gate", 55));
    ASSERT_TRUE(store->DeleteKey("house"));
    EM_ASM({ Module.localStorage.refuseWrites = true; });
    EXPECT_FALSE(store->CommitTransaction());
    // Lifted before the checks, so that the reopened store works with normal storage. The count at
    // the end makes sure that no journal stays behind, since a later start would replay it.
    EM_ASM({ Module.localStorage.refuseWrites = false; });
    EXPECT_EQ(store->GetInt("gate", -1), 0);
    EXPECT_EQ(store->GetString("house", ""), "down");
    EXPECT_EQ(Open()->GetInt("gate", -1), 0);
    EXPECT_EQ(StoredCount("bulwark!journal"), 0);
}

TEST_F(LocalStoragePrefs, ARolledBackTransactionLeavesNoTraceAndAnInnerOneDoomsTheOuter) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("coins", 5));
    store->BeginTransaction();
    store->SetInt("coins", 1);
    // Even a DeleteAll inside the transaction is undone, and coins reads 5 again.
    store->DeleteAll();
    store->RollbackTransaction();
    EXPECT_EQ(store->GetInt("coins", 0), 5);

    store->BeginTransaction();
    store->SetInt("coins", 7);
    store->BeginTransaction();
    store->SetInt("sword", 2);
    // Ends only the inner transaction, but the outer one can no longer succeed. Its commit returns
    // false and drops coins = 7 along with the sword, so a caller has to check the result of
    // CommitTransaction.
    store->RollbackTransaction();
    EXPECT_FALSE(store->CommitTransaction());
    EXPECT_EQ(store->GetInt("coins", 0), 5);
    EXPECT_FALSE(store->HasKey("sword"));
    EXPECT_EQ(Open()->GetInt("coins", 0), 5);
}

TEST_F(LocalStoragePrefs, ATransactionAPageClosedHalfWayThroughIsFinishedAtTheNextStart) {
    // Recreates the storage as it stands when the journal has been written but not yet applied.
    // Raw values start with a letter for their kind, "i" for an integer. Journal steps name their
    // keys without the "bulwark." prefix. Opening must replay both steps, taking gate from 100 to
    // 0 and adding house, and then remove the journal.
    EM_ASM({
        Module.localStorage.setItem("bulwark.gate", "i100");
        Module.localStorage.setItem("bulwark!journal", JSON.stringify([["s", "gate", "i0"], ["s", "house", "i0"]]));
    });
    auto store = Open();
    EXPECT_EQ(store->GetInt("gate", -1), 0);
    EXPECT_EQ(store->GetInt("house", -1), 0);
    EXPECT_EQ(StoredCount("bulwark!journal"), 0);
}

TEST_F(LocalStoragePrefs, DamagedEntriesAreKeptAsideAndTheLastGoodCopyPutBack) {
    {
        auto store = Open();
        ASSERT_TRUE(store->SetInt("coins", 250));
        // The copy holds coins = 250, and the 300 written next is newer than the copy. BackupNow
        // is not reached through the PrefsStore interface, hence the cast.
        ASSERT_TRUE(static_cast<LocalStoragePrefsStore&>(*store).BackupNow());
        ASSERT_TRUE(store->SetInt("coins", 300));
    }
    // The "x" marks no kind of value that the store can read, so this entry counts as damaged.
    EM_ASM({ Module.localStorage.setItem("bulwark.wave", "x12"); });
    GamePrefsOpenResult opened = LocalStoragePrefsStore::Open();
    ASSERT_TRUE(opened) << opened.error;
    // The result is 250 and not 300: one damaged entry sends the whole store back to the copy,
    // even though coins itself was still readable.
    EXPECT_EQ(opened.store->GetInt("coins", 0), 250);
    EXPECT_FALSE(opened.store->HasKey("wave"));
    EXPECT_NE(opened.notice.find("bulwark!corrupt-"), std::string::npos) << opened.notice;
    EXPECT_NE(opened.notice.find("bulwark.wave"), std::string::npos) << opened.notice;
    EXPECT_EQ(StoredCount("bulwark!corrupt-"), 1);
    // The entry set aside is a JSON object from key, without its prefix, to raw value, so the
    // damaged text survives unchanged.
    EXPECT_EQ(EM_ASM_INT({
        const s = Module.localStorage;
        for (let i = 0; i < s.length; ++i)
            if (s.key(i).startsWith("bulwark!corrupt-")) return JSON.parse(s.getItem(s.key(i))).wave === "x12";
        return false;
    }), 1);
}

TEST_F(LocalStoragePrefs, DamagedEntriesWithoutACopyStartAfreshAndSaySo) {
    // Marked as an integer, but far above the int32 maximum of 2147483647, so it counts as damaged
    // and is not cut down to fit. No backup was made in this test.
    EM_ASM({ Module.localStorage.setItem("bulwark.coins", "i99999999999"); });
    GamePrefsOpenResult opened = LocalStoragePrefsStore::Open();
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.store->HasKey("coins"));
    EXPECT_NE(opened.notice.find("afresh"), std::string::npos) << opened.notice;
    EXPECT_EQ(StoredCount("bulwark!corrupt-"), 1);
    // The entry set aside begins with "bulwark!" and so is not counted here. Nothing of the
    // damaged data remains among the live keys.
    EXPECT_EQ(StoredCount("bulwark."), 0);
}

TEST_F(LocalStoragePrefs, ABrowserWithoutStorageIsReported) {
    EM_ASM({
        Module.savedStorage = Module.localStorage;
        // Every use of the storage throws, as in a browser that denies it to the page.
        Module.localStorage = new Proxy({}, {get() { throw new Error("SecurityError: access is denied"); }});
    });
    // Goes through the general entry point that picks the store. The exception thrown by the
    // storage must come back as a failed result with a message, not escape to the caller.
    GamePrefsOpenResult opened = OpenGamePrefsStore("/ignored");
    // Put back before the checks, because the next SetUp reads the storage's length, which would
    // throw on the proxy.
    EM_ASM({ Module.localStorage = Module.savedStorage; });
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("refuses to keep progress"), std::string::npos) << opened.error;
}

}  // namespace
}  // namespace bulwark
