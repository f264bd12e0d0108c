#pragma once

#include <cstdint>
#include <string_view>

#include "platform/content/DataAsset.h"
#include "platform/events/Event.h"

namespace bulwark {

class FieldSet;
class ICostable;

// The one coin balance of the game. It holds no number itself: every read and write goes to the
// preference store, beside the balance as it was before the last change (for roll-up counters).
class WalletSO : public DataAsset {
public:
    static constexpr std::string_view WALLET_KEY = "wallet";
    static constexpr std::string_view OLD_WALLET_KEY = "old_wallet";

    // Raised after every stored change of the balance.
    Event<> BalanceChanged;

    void Reflect(FieldSet& f);

    int32_t Balance() const;
    int32_t LastBalance() const;

    bool IsAbleToBuy(const ICostable& costable) const;
    // The only way coins are spent: takes the price, raises BalanceChanged, then tells the thing
    // it was bought; or only tells it the purchase failed.
    void Purchase(ICostable& costable);
    // The only way coins are earned.
    void Replenish(int32_t value);
    void Replanish100() { Replenish(100); }
    void Replanish1000() { Replenish(1000); }

private:
    void SetBalance(int32_t value);
    void SetLastBalance(int32_t value);
};

}  // namespace bulwark
