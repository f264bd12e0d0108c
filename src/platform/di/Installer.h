#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class Container;

// A scene component that binds shared instances before the scene's components are injected.
class Installer : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace bulwark
