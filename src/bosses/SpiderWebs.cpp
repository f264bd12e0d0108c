#include "bosses/SpiderWebs.h"

#include "bosses/SpiderWeb.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Waits.h"

namespace bulwark {

// The webs under this root that are switched on. Asked on creation, while the root is being
// switched on and its children do not yet count as active, so each web's own flags are read.
void SpiderWebs::Awake() {
    const GameObject& root = GetGameObject();
    for (SpiderWeb* web : root.GetComponentsInChildren<SpiderWeb>(true)) {
        bool on = true;
        for (const GameObject* o = &web->GetGameObject(); o && o != &root; o = o->Parent()) on = on && o->ActiveSelf();
        if (on) _webs.push_back(web);
    }
}

void SpiderWebs::ShowPlaces() {
    _isActive = true;
    for (SpiderWeb* web : _webs) web->ShowPlace(_activationTime);
}

// A take-down still pending from an earlier ultimate is left to run.
void SpiderWebs::Activate() {
    for (SpiderWeb* web : _webs) web->Activate();
    StartCoroutine(DeactivateDelayed());
}

void SpiderWebs::Deactivate() {
    for (SpiderWeb* web : _webs) web->Deactivate();
    _isActive = false;
}

Routine SpiderWebs::DeactivateDelayed() {
    co_await WaitForSeconds{_deactivateDelay};
    Deactivate();
}

void SpiderWebs::Reflect(FieldSet& f) {
    f.Field("_activationTime", _activationTime);
    f.Field("_deactivateDelay", _deactivateDelay);
}

BULWARK_COMPONENT(SpiderWebs)

}  // namespace bulwark
