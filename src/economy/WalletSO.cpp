#include "economy/WalletSO.h"

#include <limits>

#include "economy/ICostable.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"

namespace bulwark {

namespace {
// An absent key is written with 0 on its first read.
int32_t ReadOrCreate(std::string_view key) {
    if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key);
    PlayerPrefs::SetInt(key, 0);
    return 0;
}
}  // namespace

void WalletSO::Reflect(FieldSet&) {}

int32_t WalletSO::Balance() const { return ReadOrCreate(WALLET_KEY); }

int32_t WalletSO::LastBalance() const { return ReadOrCreate(OLD_WALLET_KEY); }

void WalletSO::SetBalance(int32_t value) {
    if (value < 0) return;
    PlayerPrefs::SetInt(WALLET_KEY, value);
    BalanceChanged.Raise();
}

void WalletSO::SetLastBalance(int32_t value) {
    if (value < 0) return;
    PlayerPrefs::SetInt(OLD_WALLET_KEY, value);
}

bool WalletSO::IsAbleToBuy(const ICostable& costable) const {
    const int32_t price = costable.Price();
    // The top-level price stays out of reach even of a full wallet; a negative price would pay
    // the buyer, so it buys nothing either.
    if (price < 0 || price == ICostable::NothingToBuy) return false;
    return Balance() >= price;
}

void WalletSO::Purchase(ICostable& costable) {
    if (!IsAbleToBuy(costable)) {
        costable.OnPurchaseFailed();
        return;
    }
    // The coins, the balance before and what the thing bought stores are kept together or
    // not at all.
    PrefsTransaction together;
    const int32_t balance = Balance();
    SetLastBalance(balance);
    // The price is read again, as the thing sold may reckon it anew; in 64 bits, so no price
    // can wrap the balance (a balance it would take below 0 is not stored).
    const int64_t left = static_cast<int64_t>(balance) - costable.Price();
    SetBalance(left < 0 ? -1 : static_cast<int32_t>(left));
    costable.OnPurchased();
    together.Commit();
}

void WalletSO::Replenish(int32_t value) {
    if (value <= 0) return;
    const int32_t balance = Balance();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t sum = static_cast<int64_t>(balance) + value;
    if (sum > kMax) {
        // A full wallet keeps the most it can hold rather than wrapping to a negative sum.
        Log::Warning("Wallet is full: " + std::to_string(sum - kMax) + " coins could not be added");
        sum = kMax;
    }
    if (sum == balance) return;  // already full: nothing changes, nothing is raised
    PrefsTransaction together;
    SetLastBalance(balance);
    SetBalance(static_cast<int32_t>(sum));
    together.Commit();
}

BULWARK_DATA_ASSET(WalletSO)
BULWARK_OPERATIONS(WalletSO, ops.Add("Replanish100", &WalletSO::Replanish100);
                   ops.Add("Replanish1000", &WalletSO::Replanish1000);)

}  // namespace bulwark
