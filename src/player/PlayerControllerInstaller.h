#pragma once

#include "platform/di/Installer.h"

namespace bulwark {

class Container;
class FieldSet;
class PlayerController;

// Binds the level's hero as the scene's one shared PlayerController (the reborner, the drop
// pool, the shops and ranged weapons receive it from the container).
class PlayerControllerInstaller : public Installer {
public:
    PlayerController* _player = nullptr;

    void Reflect(FieldSet& f);
    void InstallBindings(Container& container) override;
};

}  // namespace bulwark
