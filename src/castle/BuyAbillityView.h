#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class ICostable;
class Text;
class WalletSO;

// Colours a price by whether the wallet can pay it.
class BuyAbillityView : public Component {
public:
    WalletSO* _wallet = nullptr;
    Text* _priceField = nullptr;
    Color _ableColor = Color::White();
    Color _unnableColor{0.9f, 0.25f, 0.2f, 1.0f};

    void Reflect(FieldSet& f);

    void Show(const ICostable& costable);
};

}  // namespace bulwark
