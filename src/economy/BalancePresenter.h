#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class Text;
class WalletSO;

// The HUD's coin counter: rolls from the balance before a change to the balance after it.
class BalancePresenter : public Component {
public:
    static constexpr std::string_view LAST_PRINTED_AMOUNT_KEY = "last_printed_balance";
    static constexpr float RollSeconds = 0.5f;

    Text* _textPresenter = nullptr;
    WalletSO* _wallet = nullptr;

    void Reflect(FieldSet& f);
    void Start() override;

    // Shows the balance, rolling to it if the counter last settled on another value.
    void Print();
    // Rolls from the wallet's last balance to its balance.
    void RefreshBalance();
    void Print(int32_t value);

private:
    int32_t LastPritnedBalance() const;
    void SetLastPritnedBalance(int32_t value);
};

}  // namespace bulwark
