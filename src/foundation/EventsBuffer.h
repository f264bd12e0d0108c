#pragma once

#include "platform/core/Component.h"

namespace bulwark {

// Lives across scene loads and sends the analytics events still buffered when the app quits.
class EventsBuffer : public Component {
public:
    void Awake() override;
    void OnApplicationQuit() override;
};

}  // namespace bulwark
