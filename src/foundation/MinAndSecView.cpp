#include "foundation/MinAndSecView.h"

#include <cstdio>
#include <cstdlib>

#include "platform/content/Reflection.h"
#include "platform/ui/Text.h"

namespace bulwark {

namespace {
// A number padded to two digits; a negative one keeps its sign in front ("-01").
std::string TwoDigits(int32_t n) {
    char buf[16];
    const long long magnitude = std::llabs(static_cast<long long>(n));
    std::snprintf(buf, sizeof buf, "%s%02lld", n < 0 ? "-" : "", magnitude);
    return buf;
}
}  // namespace

void MinAndSecView::Reflect(FieldSet& f) { f.Field("_textField", _textField); }

void MinAndSecView::Print(int32_t seconds) {
    if (_textField) _textField->SetText(Format(seconds));
}

std::string MinAndSecView::Format(int32_t seconds) { return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60); }

BULWARK_COMPONENT(MinAndSecView)

}  // namespace bulwark
