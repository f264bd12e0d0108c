#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/SyntheticInput.h"

namespace bulwark {

class Button;
class Engine;
class LootInfo;
class PlayerController;
class Scene;
class ShopBlendController;

// How the bot shops between waves: it walks the hero onto each shop's spot where there is
// something to do, waits for the screen, taps the entry of the best unlocked item (the highest
// value of its kind) unless the hero wears it already, taps the upgrade button while the coins
// cover the next level, and taps the close control. It only reads the scene and presses the
// pointer, as a player's finger would.
class ShopStrategy {
public:
    struct Entry {
        Button* button = nullptr;
        LootInfo* loot = nullptr;
        bool worn = false;
    };
    // One shop as the bot sees it this frame.
    struct View {
        ShopBlendController* blend = nullptr;
        Vector3 area;
        bool heroInside = false;
        bool open = false;
        std::vector<Entry> entries;
        Button* upgrade = nullptr;  // null while hidden
        Button* close = nullptr;
        LootInfo* shown = nullptr;  // the panel's item
        int32_t balance = 0;
    };

    explicit ShopStrategy(Vector2 fingerHome) : fingerHome_(fingerHome) {}

    // Starts a round of visits for this break between waves (a no-op while one runs).
    void BeginBreak(Scene& scene);
    // Whether the round still has a shop to go to or is inside one.
    bool Busy() const { return state_ != State::Idle; }
    // The pointer events for the coming frame while busy; `now` in seconds of real time.
    std::vector<RawInputEvent> Decide(Scene& scene, double now);

    static std::vector<View> Shops(Scene& scene);

private:
    enum class State { Idle, Lift, Leave, Walk, Wait, Inside };

    static bool HasWork(const View& view);
    static const Entry* Best(const View& view);
    std::vector<RawInputEvent> Tap(Button& button, double now);
    // Steers the hero to the shop's ring, or out of it.
    std::vector<RawInputEvent> Walk(const View& view, PlayerController& hero, bool away);
    void NextShop(double now);
    void Finish();

    Vector2 fingerHome_;
    State state_ = State::Idle;
    std::vector<ShopBlendController*> queue_;
    std::vector<LifeWatch> queueLives_;
    size_t current_ = 0;
    double stateSince_ = 0;
    double nextTapAt_ = 0;
    int tapsHere_ = 0;
    bool fingerDown_ = false;
};

}  // namespace bulwark
