#pragma once

#include <cstdint>

#include "platform/content/BoundEvent.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class LevelLoaderSO;

// Loads the next level's scene or the menu (bound to buttons and events in the scenes).
class LevelLoader : public Component {
public:
    LevelLoaderSO* _loaderSO = nullptr;
    int32_t _sceneIndexToLoad = 0;  // 0: the next level
    bool _loadAtStart = false;

    BoundEvent BeforeLoading;

    void Reflect(FieldSet& f);
    void Awake() override;

    void LoadLevel();
    void LoadMenu();
    void CompleteLevel();
    void ResetProgress();
};

}  // namespace bulwark
