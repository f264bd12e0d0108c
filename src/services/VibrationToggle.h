#pragma once

#include <string>

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class Image;

// The vibration on/off button: shows the current choice and flips it when pressed.
class VibrationToggle : public Component {
public:
    Image* _stateImage = nullptr;
    std::string _enabledSprite;
    std::string _disabledSprite;

    void Reflect(FieldSet& f);
    void Start() override;

    // The button's action.
    void Toggle();

private:
    void ShowState();
};

}  // namespace bulwark
