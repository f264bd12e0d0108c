/*
 * Colours a price text by asking the wallet about the item on each Show. Nothing here listens for
 * a changed balance, so the colour holds until the next call.
 */
#include "castle/BuyAbillityView.h"

#include "economy/ICostable.h"
#include "economy/WalletSO.h"
#include "platform/content/Reflection.h"
#include "platform/ui/Text.h"

namespace bulwark {

void BuyAbillityView::Reflect(FieldSet& f) {
    f.Field("_wallet", _wallet);
    f.Field("_priceField", _priceField);
    f.Field("_ableColor", _ableColor);
    f.Field("_unnableColor", _unnableColor);
}

void BuyAbillityView::Show(const ICostable& costable) {
    if (!_priceField) return;
    // No wallet counts as unable to pay.
    const bool able = _wallet && _wallet->IsAbleToBuy(costable);
    _priceField->SetColor(able ? _ableColor : _unnableColor);
}

BULWARK_COMPONENT(BuyAbillityView)

}  // namespace bulwark
