/*
 * Turns physics contacts into typed events: four callbacks pass their own flag and the other
 * collider to Report, which raises Detected if the collider yields a T. Nothing is remembered
 * between contacts, so the same T can be raised repeatedly.
 */
#pragma once

#include "platform/content/Reflection.h"
#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace bulwark {

// Raises Detected with the T of every scene object that touches its volume, on the contacts
// chosen by its flags, while IsActive.
template <class T>
class ComponentDetector : public Component {
public:
    bool _onTriggerEnter = true;
    bool _onTriggerExit = false;
    bool _onCollisionEnter = false;
    bool _onCollisionExit = false;

    Event<T*> Detected;

    bool IsActive() const { return isActive_; }
    // Switching on reports nothing by itself; an object that entered while this was off needs
    // another wanted contact.
    void SetIsActive(bool active) { isActive_ = active; }

    void OnTriggerEnter(Collider& other) override { Report(_onTriggerEnter, other); }
    void OnTriggerExit(Collider& other) override { Report(_onTriggerExit, other); }
    void OnCollisionEnter(const Collision& collision) override { Report(_onCollisionEnter, *collision.collider); }
    void OnCollisionExit(const Collision& collision) override { Report(_onCollisionExit, *collision.collider); }

    void Reflect(FieldSet& f) {
        f.Field("_onTriggerEnter", _onTriggerEnter);
        f.Field("_onTriggerExit", _onTriggerExit);
        f.Field("_onCollisionEnter", _onCollisionEnter);
        f.Field("_onCollisionExit", _onCollisionExit);
    }

private:
    void Report(bool wanted, Collider& other) {
        if (!isActive_ || !wanted) return;
        if (T* found = other.GetComponent<T>()) Detected.Raise(found);
    }

    // Not among the reflected fields, so a detector starts active whatever its content says.
    bool isActive_ = true;
};

}  // namespace bulwark
