#pragma once

#include "platform/content/Operations.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class Component;
class DataAsset;
class GameObject;

// One listener set in content: a target and the operation to call on it.
struct Binding {
    enum class Target { Object, Component, Asset };

    Target kind = Target::Component;
    GameObject* object = nullptr;
    Component* component = nullptr;
    DataAsset* asset = nullptr;
    LifeWatch life;  // of the object or component; assets live for the whole run
    const Operation* operation = nullptr;
    BindingValue value;

    // Does nothing once the target is gone.
    void Invoke() const;
};

}  // namespace bulwark
