#pragma once

#include "platform/core/Component.h"
#include "platform/content/BoundEvent.h"
#include "platform/ui/PointerHandlers.h"

namespace bulwark {

class FieldSet;

// Raises FirstTapActions on the first press on its on-screen area; later presses do nothing.
class FirstTapHandler : public Component, public IPointerDownHandler {
public:
    BoundEvent FirstTapActions;

    void Reflect(FieldSet& f);

    void OnPointerDown(PointerEventData& eventData) override;

    bool Tapped() const { return _tapped; }

private:
    bool _tapped = false;
};

}  // namespace bulwark
