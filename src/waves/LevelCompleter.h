#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class LevelLoaderSO;

// Marks the current level as completed (bound in the scenes).
class LevelCompleter : public Component {
public:
    LevelLoaderSO* _levelLoaderSO = nullptr;

    void Reflect(FieldSet& f);

    void CompleteCurrentLevel();
};

}  // namespace bulwark
