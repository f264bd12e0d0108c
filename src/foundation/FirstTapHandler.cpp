/*
 * Passes on one press only.
 */
#include "foundation/FirstTapHandler.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void FirstTapHandler::OnPointerDown(PointerEventData&) {
    if (_tapped) return;
    // Set before raising, so a press or Tapped() query during the actions already sees it.
    _tapped = true;
    FirstTapActions.Raise();
}

void FirstTapHandler::Reflect(FieldSet& f) { f.Field("FirstTapActions", FirstTapActions); }

BULWARK_COMPONENT(FirstTapHandler)

}  // namespace bulwark
