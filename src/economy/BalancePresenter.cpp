/*
 * Shows the wallet's balance as text and rolls the number whenever BalanceChanged is raised. The
 * balance last shown is kept in PlayerPrefs, so Start can tell that the balance changed while no
 * counter was showing it and roll then too.
 */
#include "economy/BalancePresenter.h"

#include "economy/BigNumbersFormatter.h"
#include "economy/WalletSO.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace bulwark {

void BalancePresenter::Reflect(FieldSet& f) {
    f.Field("_textPresenter", _textPresenter);
    f.Field("_wallet", _wallet);
}

void BalancePresenter::Start() {
    if (!_wallet || !_textPresenter) {
        Log::Error("BalancePresenter on '" + GetGameObject().Path() + "' needs a wallet and a text");
        return;
    }
    Print();
    _wallet->BalanceChanged.Add(this, &BalancePresenter::RefreshBalance);
}

// The first read stores the current balance, so with no earlier record Print finds both equal and
// shows the number without a roll.
int32_t BalancePresenter::LastPritnedBalance() const {
    if (PlayerPrefs::HasKey(LAST_PRINTED_AMOUNT_KEY)) return PlayerPrefs::GetInt(LAST_PRINTED_AMOUNT_KEY);
    const int32_t balance = _wallet->Balance();
    PlayerPrefs::SetInt(LAST_PRINTED_AMOUNT_KEY, balance);
    return balance;
}

void BalancePresenter::SetLastPritnedBalance(int32_t value) { PlayerPrefs::SetInt(LAST_PRINTED_AMOUNT_KEY, value); }

void BalancePresenter::Print() {
    // The stored value only decides whether to roll; the roll itself starts from the wallet's
    // LastBalance.
    if (LastPritnedBalance() != _wallet->Balance()) {
        RefreshBalance();
        return;
    }
    Print(_wallet->Balance());
}

void BalancePresenter::RefreshBalance() {
    const int32_t balance = _wallet->Balance();
    // Earlier roll-ups keep running; the latest one ends last and leaves the final value.
    Tweens::Counter(_wallet->LastBalance(), balance, RollSeconds, [this, life = Life()](int value) {
        // The tween is linked to the text's object, not to this component, so the callback has to
        // check that the presenter still lives.
        if (life.IsAlive()) Print(value);
    })
        .SetLink(_textPresenter->GetGameObject());
    // Stored as the roll starts, not when it ends, so leaving in the middle of a roll does not
    // repeat it next time.
    SetLastPritnedBalance(balance);
}

void BalancePresenter::Print(int32_t value) { _textPresenter->SetText(BigNumbersFormatter::FormatValue(value)); }

BULWARK_COMPONENT(BalancePresenter)
BULWARK_OPERATIONS(BalancePresenter, ops.Add("RefreshBalance", &BalancePresenter::RefreshBalance);)

}  // namespace bulwark
