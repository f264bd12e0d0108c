#pragma once

#include "platform/di/Installer.h"

namespace bulwark {

class Container;
class FieldSet;
class WavesController;

// Binds the level's wave controller as the scene's one shared WavesController.
class WavesControllerInstaller : public Installer {
public:
    WavesController* _wavesController = nullptr;

    void Reflect(FieldSet& f);

    void InstallBindings(Container& container) override;
};

}  // namespace bulwark
