/*
 * Ties a store transaction to a scope: the constructor begins it, Commit ends it, and the
 * destructor rolls back one still open.
 */
#include "platform/prefs/PrefsTransaction.h"

#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

PrefsTransaction::PrefsTransaction() : PrefsTransaction(PlayerPrefs::Store()) {}

PrefsTransaction::PrefsTransaction(PrefsStore* store) : store_(store) {
    if (!store_) return;
    begun_ = store_->BeginTransaction();
    open_ = true;
}

PrefsTransaction::PrefsTransaction(Background background) : PrefsTransaction(background, PlayerPrefs::Store()) {}

PrefsTransaction::PrefsTransaction(Background, PrefsStore* store) : store_(store) {
    if (!store_) return;
    begun_ = store_->BeginBackgroundTransaction();
    open_ = true;
}

PrefsTransaction::~PrefsTransaction() {
    if (open_) store_->RollbackTransaction();
}

bool PrefsTransaction::Commit() {
    if (!open_) return false;
    // Cleared first, so the destructor does not roll back after a commit, even a failed one.
    open_ = false;
    // CommitTransaction comes first so that it runs even when the begin failed.
    return store_->CommitTransaction() && begun_;
}

}  // namespace bulwark
