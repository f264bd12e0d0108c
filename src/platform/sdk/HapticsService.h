#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/sdk/Haptics.h"

namespace bulwark {

class Engine;

// Where the game reaches the haptics library the app installed (it owns it).
class HapticsService : public EngineSystem {
public:
    explicit HapticsService(Engine&) {}

    // nullptr uninstalls.
    void SetSdk(Haptics* sdk) { sdk_ = sdk; }
    Haptics* Sdk() const { return sdk_; }

    // The current engine's haptics, or nullptr when none is installed (patterns are then dropped).
    static Haptics* Current();

private:
    Haptics* sdk_ = nullptr;
};

}  // namespace bulwark
