#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/sdk/Analytics.h"

namespace bulwark {

class Engine;

// Where the game reaches the analytics SDK the app installed (it owns it).
class AnalyticsService : public EngineSystem {
public:
    explicit AnalyticsService(Engine&) {}

    // nullptr uninstalls.
    void SetSdk(Analytics* sdk) { sdk_ = sdk; }
    Analytics* Sdk() const { return sdk_; }

    // The current engine's SDK, or nullptr when none is installed (calls are then dropped).
    static Analytics* Current();

private:
    Analytics* sdk_ = nullptr;
};

}  // namespace bulwark
