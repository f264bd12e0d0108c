#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace bulwark {

// Raises FirstTapActions on the first press on its on-screen area; later presses do nothing.
class FirstTapHandler : public Component, public IPointerDownHandler {
public:
    Event<> FirstTapActions;

    void OnPointerDown(PointerEventData& eventData) override;

    bool Tapped() const { return _tapped; }

private:
    bool _tapped = false;
};

}  // namespace bulwark
