#pragma once

#include "platform/core/Component.h"
#include "platform/content/BoundEvent.h"
#include "platform/ui/PointerHandlers.h"

namespace bulwark {

class FieldSet;

// A plain clickable control: raises onClick on a click while interactable. Its object (or a
// child) needs a raycast-target graphic to be hit.
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;

    BoundEvent onClick;

    void Reflect(FieldSet& f);

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace bulwark
