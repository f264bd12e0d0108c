#pragma once

#include <bitset>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/SystemPriority.h"
#include "platform/core/Vector2.h"
#include "platform/input/Key.h"
#include "platform/input/SyntheticInput.h"

namespace bulwark {

class Engine;

// Samples the queued raw input once at the start of every frame, so the whole frame sees one
// consistent state: what went down, what is held and what went up in this frame.
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);

    // First in the frame: the UI's event routing reads what this sampled.
    int Priority() const override { return SystemPriority::Input; }
    void BeginFrame() override;

    SyntheticInput& Feed() { return feed_; }

    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }
    // Pixels, origin bottom-left; the last known place, also while nothing is pressed.
    Vector2 PointerPosition() const { return position_; }
    // Movement since the previous frame.
    Vector2 PointerDelta() const { return delta_; }
    // This frame's pointer events in the order they happened (for the UI's routing).
    const std::vector<RawInputEvent>& PointerEvents() const { return pointerEvents_; }

    bool KeyDown(Key key) const { return keysDown_.test(Index(key)); }
    bool KeyHeld(Key key) const { return keysHeld_.test(Index(key)); }
    bool KeyUp(Key key) const { return keysUp_.test(Index(key)); }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void ApplyPointer(const RawInputEvent& e);
    void ApplyKey(const RawInputEvent& e);

    SyntheticInput feed_;
    std::vector<RawInputEvent> pointerEvents_;
    Vector2 position_;
    Vector2 delta_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    std::bitset<kKeyCount> keysDown_;
    std::bitset<kKeyCount> keysHeld_;
    std::bitset<kKeyCount> keysUp_;
};

}  // namespace bulwark
