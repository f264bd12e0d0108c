/*
 * Feeds synthetic pointer and key events to an engine, steps a frame and checks which presses,
 * holds and releases that frame reports. Events queued between two steps are seen together by the
 * next one, so a press and its release can both show in a single frame. Down and up last for one
 * frame, while held describes the state after the frame's events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace bulwark {
namespace {

struct PointerFrame {
    std::function<void(SyntheticInput&)> feed;  // what happens before the frame
    // Expected after the frame: down and up tell what happened during it, held tells how it ended,
    // so a tap gives true, false, true.
    bool down, held, up;
    Vector2 position;
};

TEST(InputSystem, PointerDownHeldUpAcrossFrames) {
    // Order matters: the rows run on one engine, and each starts from the pointer state the row
    // before left. The quiet third row, for example, still expects held at {10, 20} from the press
    // before it.
    const std::vector<PointerFrame> frames = {
        {[](SyntheticInput& in) { in.PointerMove({5, 5}); }, false, false, false, {5, 5}},
        {[](SyntheticInput& in) { in.PointerDown({10, 20}); }, true, true, false, {10, 20}},
        {[](SyntheticInput&) {}, false, true, false, {10, 20}},
        {[](SyntheticInput& in) { in.PointerMove({30, 40}); }, false, true, false, {30, 40}},
        {[](SyntheticInput& in) { in.PointerUp({35, 45}); }, false, false, true, {35, 45}},
        {[](SyntheticInput&) {}, false, false, false, {35, 45}},
        // A tap inside one frame shows as down and up, not held.
        {[](SyntheticInput& in) { in.Tap({1, 2}); }, true, false, true, {1, 2}},
        // A release and a new press inside one frame: up and down, held again.
        {[](SyntheticInput& in) { in.PointerDown({3, 3}); }, true, true, false, {3, 3}},
        {[](SyntheticInput& in) {
             // Both events land in one frame, so down and up are both true; the press comes last,
             // which leaves the button held at {8, 8}.
             in.PointerUp({3, 3});
             in.PointerDown({8, 8});
         },
         true, true, true, {8, 8}},
        // A second press while held is only a move.
        {[](SyntheticInput& in) { in.PointerDown({9, 9}); }, false, true, false, {9, 9}},
    };
    Engine engine;
    engine.LoadEmptyScene("T");
    SyntheticInput& feed = Input::Synthetic();
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].feed(feed);
        engine.StepFrames(1);
        SCOPED_TRACE(i);
        EXPECT_EQ(Input::GetMouseButtonDown(0), frames[i].down);
        EXPECT_EQ(Input::GetMouseButton(0), frames[i].held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), frames[i].up);
        EXPECT_EQ(Input::PointerPosition(), frames[i].position);
        EXPECT_FALSE(Input::GetMouseButton(1));
    }
}

TEST(InputSystem, InputIsSampledAtTheStartOfTheFrame) {
    Engine engine;
    engine.LoadEmptyScene("T");
    InputSystem& input = engine.System<InputSystem>();
    input.Feed().PointerDown({1, 1});
    EXPECT_FALSE(input.PointerDown()) << "nothing changes before the next frame starts";
    engine.StepFrames(1);
    EXPECT_TRUE(input.PointerDown());
    // The press also moves the pointer, from its start at the origin to {1, 1}, so the delta
    // equals the position.
    EXPECT_EQ(input.PointerDelta(), Vector2(1, 1));
}

TEST(InputSystem, KeysPressedHeldAndReleasedPerFrame) {
    Engine engine;
    engine.LoadEmptyScene("T");
    SyntheticInput& feed = Input::Synthetic();

    feed.KeyDown(Key::Alpha3);
    // Down and up within one frame: both edges are reported, yet the key is not held afterwards,
    // unlike Alpha3.
    feed.KeyPress(Key::RightArrow);
    engine.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Alpha3));
    EXPECT_TRUE(Input::GetKey(Key::Alpha3));
    EXPECT_TRUE(Input::GetKeyDown(Key::RightArrow));
    EXPECT_TRUE(Input::GetKeyUp(Key::RightArrow));
    EXPECT_FALSE(Input::GetKey(Key::RightArrow));
    for (Key other : {Key::Alpha1, Key::Alpha2, Key::Alpha4, Key::Alpha5, Key::Alpha6, Key::Q, Key::W, Key::E, Key::A,
                      Key::S, Key::D, Key::LeftArrow})
        EXPECT_FALSE(Input::GetKeyDown(other)) << static_cast<int>(other);

    // With no new events the edges clear, but Alpha3 stays held until its KeyUp.
    engine.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Alpha3));
    EXPECT_TRUE(Input::GetKey(Key::Alpha3));
    EXPECT_FALSE(Input::GetKeyUp(Key::RightArrow));

    feed.KeyDown(Key::Alpha3);  // repeated while held: no second press
    engine.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Alpha3));

    feed.KeyUp(Key::Alpha3);
    engine.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Alpha3));
    EXPECT_FALSE(Input::GetKey(Key::Alpha3));
}

}  // namespace
}  // namespace bulwark
