#pragma once

#include "platform/di/Installer.h"

namespace bulwark {

class Castle;
class Container;
class FieldSet;

// Binds the level's castle as the scene's one shared Castle (enemy pools and the analytics
// raiser receive it from the container).
class CastleInstaller : public Installer {
public:
    Castle* _castle = nullptr;

    void Reflect(FieldSet& f);

    void InstallBindings(Container& container) override;
};

}  // namespace bulwark
