#pragma once

#include "platform/prefs/PrefsStore.h"

namespace bulwark {

// Writes that belong together, made through PlayerPrefs (or the given store) while this lives:
//
//     PrefsTransaction together;
//     PlayerPrefs::SetInt(WALLET_KEY, balance - price);
//     PlayerPrefs::SetInt(levelKey, level + 1);
//     together.Commit();
//
// Commit stores them all at once; leaving the scope without Commit takes them all back (a
// kill before the commit loses them all, never some). Transactions nest: an inner one joins
// the outermost, whose Commit decides.
class PrefsTransaction {
public:
    PrefsTransaction();  // on the store PlayerPrefs forwards to (none: does nothing)
    explicit PrefsTransaction(PrefsStore* store);
    // Stored after Commit returns, on the store's writer (PrefsStore::BeginBackgroundTransaction);
    // Commit answers whether the writes are on their way.
    struct Background {};
    explicit PrefsTransaction(Background);
    PrefsTransaction(Background, PrefsStore* store);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // Whether every write is now stored. False: none of them is, and every value is as it was.
    bool Commit();

private:
    PrefsStore* store_ = nullptr;
    bool begun_ = false;
    bool open_ = false;
};

}  // namespace bulwark
