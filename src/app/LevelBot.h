#pragma once

#include <string>
#include <vector>

#include <memory>

#include "app/HeroFightStrategy.h"
#include "app/ShopStrategy.h"
#include "platform/input/SyntheticInput.h"

namespace bulwark {

class Button;
class Engine;
class LevelObserver;

// Plays levels through the screen, as a player's finger would: presses the menu's play button,
// starts each wave with the start-wave button, goes on with the next-level button after a win
// and retries after a loss; in between it fights with the hero (HeroFightStrategy), and before
// each wave it spends coins on the castle through its repair-or-upgrade button and shops
// (ShopStrategy). It reads the
// scene to decide and acts only through input, so a run it played can be replayed from the
// input alone.
class LevelBot {
public:
    // Stops pressing "next" once this many levels are won.
    explicit LevelBot(int levels);
    ~LevelBot();

    // The input for the coming frame.
    std::vector<RawInputEvent> Decide(Engine& engine, const LevelObserver& observer);

private:
    static Button* FindButton(Engine& engine, const std::string& name);
    Button* ButtonToPress(Engine& engine, const LevelObserver& observer);
    std::vector<RawInputEvent> TapOn(Button& button, Engine& engine);
    // What the hero's fight asks of the pointer and keys this frame.
    std::vector<RawInputEvent> HeroEvents(Engine& engine);
    // Those events as the game is to get them: the finger pressed again where the bot lifted it.
    std::vector<RawInputEvent> Translate(const std::vector<RawInputEvent>& events);

    int levels_;
    HeroFightStrategy::Settings heroSettings_;
    SyntheticInput heroInput_;
    std::unique_ptr<HeroFightStrategy> hero_;
    std::unique_ptr<ShopStrategy> shop_;
    bool shoppedThisBreak_ = false;
    bool fingerDown_ = false;  // the pointer as the game sees it
    double nextActionAt_ = 0;
    double startWaveSeenAt_ = -1;
};

}  // namespace bulwark
