#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/sdk/SocialAppEvents.h"

namespace bulwark {

class Engine;

// Where the game reaches the social app-events SDK the app installed (it owns it).
class SocialService : public EngineSystem {
public:
    explicit SocialService(Engine&) {}

    void SetSdk(SocialAppEvents* sdk) { sdk_ = sdk; }
    SocialAppEvents* Sdk() const { return sdk_; }

    // The current engine's SDK, or nullptr when none is installed (reports are then dropped).
    static SocialAppEvents* Current();

private:
    SocialAppEvents* sdk_ = nullptr;
};

}  // namespace bulwark
