#pragma once

#include <cstdint>

namespace bulwark {

// Anything the wallet can sell: an item upgrade, a castle upgrade, a castle repair.
class ICostable {
public:
    // The price at the top level, when nothing is left to buy; no balance covers it.
    static constexpr int32_t NothingToBuy = 2147483647;

    virtual ~ICostable() = default;
    // What a purchase costs now.
    virtual int32_t Price() const = 0;
    // Called by the wallet after the coins were taken.
    virtual void OnPurchased() = 0;
    // Called by the wallet when the balance was too small.
    virtual void OnPurchaseFailed() = 0;
};

}  // namespace bulwark
