/*
 * Reports a receiver for each collider that enters the volume and whose object carries a
 * DamageReciever; owners open and close that window by toggling the collider.
 */
#include "combat/TargetDetector.h"

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace bulwark {

void TargetDetector::Awake() {
    _collider = GetComponent<Collider>();
    // Runs ahead of the guard, so Disable itself has to cope with a null _collider.
    Disable();
    BULWARK_GUARD(_collider, "has no collider");
}

void TargetDetector::OnTriggerEnter(Collider& other) {
    if (DamageReciever* reciever = other.GetComponent<DamageReciever>()) OnTragetDetected.Invoke(reciever);
}

void TargetDetector::Enable() {
    if (_collider) _collider->SetEnabled(true);
}

void TargetDetector::Disable() {
    if (_collider) _collider->SetEnabled(false);
}

BULWARK_COMPONENT(TargetDetector)

}  // namespace bulwark
