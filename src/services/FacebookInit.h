#pragma once

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

// Initialises the social network's SDK and reports app activation at start and on every
// return from the background. Lives across scene loads.
class FacebookInit : public Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    static void Activate();
    // The one that lives across loads: a menu loaded again brings a second, which goes.
    inline static LifeWatch _instance;
};

}  // namespace bulwark
