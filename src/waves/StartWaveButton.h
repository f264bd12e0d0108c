#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class Container;
class FieldSet;
class Text;
class WavesController;

// The start-wave button: labelled with the game-wide wave number, begins the wave.
class StartWaveButton : public Component {
public:
    Text* _textField = nullptr;
    WavesController* _wavesController = nullptr;

    void Reflect(FieldSet& f);
    // A button in a template finds the level's controller in the scene's container.
    void Inject(Container& container) override;
    // The label is refreshed on each activation, not while the button stays visible.
    void OnEnable() override;

    void OnClick();
};

}  // namespace bulwark
