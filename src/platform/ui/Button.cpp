/*
 * Exposes the button's fields to reflection and raises onClick for a pointer click while
 * interactable.
 */
#include "platform/ui/Button.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void Button::Reflect(FieldSet& f) {
    f.Field("interactable", interactable);
    f.Field("onClick", onClick);
}

void Button::OnPointerClick(PointerEventData&) {
    if (interactable) onClick.Raise();
}

BULWARK_COMPONENT(Button)

}  // namespace bulwark
