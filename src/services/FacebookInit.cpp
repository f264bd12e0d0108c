/*
 * Keeps one object alive across scene loads and reports app activation from Awake and whenever a
 * pause ends. A later copy destroys its object and leaves Awake before Activate, so loading its
 * scene again sends no extra report.
 */
#include "services/FacebookInit.h"

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/sdk/SocialService.h"

namespace bulwark {

void FacebookInit::Awake() {
    if (_instance.IsAlive()) {
        Destroy(GetGameObject());
        return;
    }
    _instance = Life();
    DontDestroyOnLoad(GetGameObject());
    Activate();
}

void FacebookInit::OnApplicationPause(bool paused) {
    if (!paused) Activate();
}

void FacebookInit::Activate() {
    SocialAppEvents* sdk = SocialService::Current();
    if (!sdk) return;
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    // Activation waits for Init to call back, and the service is looked up again then because it
    // may be gone.
    sdk->Init([] {
        if (SocialAppEvents* s = SocialService::Current()) s->ActivateApp();
    });
}

BULWARK_COMPONENT(FacebookInit)

}  // namespace bulwark
