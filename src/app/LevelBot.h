#pragma once

#include <string>
#include <vector>

#include "platform/input/SyntheticInput.h"

namespace bulwark {

class Button;
class Engine;
class LevelObserver;

// Plays levels through the screen, as a player's finger would: presses the menu's play button,
// starts each wave with the start-wave button, goes on with the next-level button after a win
// and retries after a loss. It reads the scene to decide and acts only through input, so a run
// it played can be replayed from the input alone.
class LevelBot {
public:
    // Stops pressing "next" once this many levels are won.
    explicit LevelBot(int levels) : levels_(levels) {}

    // The input for the coming frame.
    std::vector<RawInputEvent> Decide(Engine& engine, const LevelObserver& observer);

private:
    static Button* FindButton(Engine& engine, const std::string& name);
    std::vector<RawInputEvent> TapOn(Button& button, Engine& engine);

    int levels_;
    double nextActionAt_ = 0;
    double startWaveSeenAt_ = -1;
};

}  // namespace bulwark
