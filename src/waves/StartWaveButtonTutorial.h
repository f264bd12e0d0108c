#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace bulwark {

// The hint beside the start-wave button, shown until the button has been pressed once.
class StartWaveButtonTutorial : public Component {
public:
    static constexpr std::string_view CLICKED_STATE_KEY = "wave_button_clicked";

    void OnEnable() override;

    void OnClicked();

    // A stored value that is not "True" or "False" (in any case) counts as not pressed.
    static bool IsClicked();
    static void SetIsClicked(bool value);
};

}  // namespace bulwark
