#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class Container;
class FieldSet;
class LevelLoader;
class LevelLoaderSO;
class WavesController;

// Shown once the level's last wave is passed; its press completes the level and loads the next.
class NextLevelButton : public Component {
public:
    WavesController* _wavesController = nullptr;
    LevelLoaderSO* _levelLoaderSO = nullptr;
    LevelLoader* _levelLoader = nullptr;

    void Reflect(FieldSet& f);
    // A button in a template finds the level's controller in the scene's container.
    void Inject(Container& container) override;
    void Awake() override;

    void NextLevel();

private:
    void Show();
    bool _done = false;
};

}  // namespace bulwark
