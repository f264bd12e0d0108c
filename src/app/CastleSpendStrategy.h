#pragma once

namespace bulwark {

class Button;
class Engine;

// How the bot spends coins between waves: through the castle's repair-or-upgrade button, when
// it is shown and the wallet covers what it offers (the repair while anything is damaged, else
// the next upgrade).
class CastleSpendStrategy {
public:
    // The button to press now, or null.
    static Button* ButtonToPress(Engine& engine);
};

}  // namespace bulwark
