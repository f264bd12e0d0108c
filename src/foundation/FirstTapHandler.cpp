#include "foundation/FirstTapHandler.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void FirstTapHandler::OnPointerDown(PointerEventData&) {
    if (_tapped) return;
    _tapped = true;
    FirstTapActions.Raise();
}

BULWARK_COMPONENT(FirstTapHandler)

}  // namespace bulwark
