/*
 * Checks the link between a timer and its view: the presenter shows the view when the timer
 * starts, passes it the count on each tick and hides it when the timer completes or is stopped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/IntValue.h"
#include "foundation/Timer.h"
#include "foundation/TimerPresenter.h"
#include "foundation/TimerView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

struct RecordingView : TimerView {
    std::vector<int32_t> printed;
    std::vector<bool> shownWhenPrinted;
    void Print(int32_t seconds) override {
        printed.push_back(seconds);
        // Visibility is noted at the moment of printing, which shows that the view is switched on
        // before the first value arrives.
        shownWhenPrinted.push_back(GetGameObject().ActiveInHierarchy());
    }
};

TEST(TimerPresenterTest, ShowsTheViewWhileTheTimerRunsAndPrintsEveryTick) {
    // Declared before the engine so that it outlives the timer that points to it.
    IntValue duration;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Hud");
    duration.SetValue(3);
    auto& timer = scene.CreateObject("Timer").AddComponent<Timer>([&](Timer& t) { t._timerValue = &duration; });
    GameObject& viewObject = scene.CreateObject("View");
    auto& view = viewObject.AddComponent<RecordingView>();
    // The view starts hidden, so its being active after StartTimer is the presenter's work.
    viewObject.SetActive(false);
    scene.CreateObject("Presenter").AddComponent<TimerPresenter>([&](TimerPresenter& p) {
        p._timer = &timer;
        p._timerView = &view;
    });

    timer.StartTimer();
    EXPECT_TRUE(viewObject.ActiveSelf());
    engine.AdvanceSeconds(2.5f);
    EXPECT_TRUE(viewObject.ActiveSelf());
    engine.AdvanceSeconds(1.0f);
    EXPECT_FALSE(viewObject.ActiveSelf());
    // The first tick comes inside StartTimer and has already counted down, so 3 is never printed.
    // The ticks fall at 0, 1 and 2 s and the end at 3 s, between the two checks above.
    EXPECT_EQ(view.printed, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(view.shownWhenPrinted, (std::vector<bool>{true, true, true}));

    // A stop hides the view too.
    timer.StartTimer();
    timer.Stop();
    EXPECT_FALSE(viewObject.ActiveSelf());
}

}  // namespace
}  // namespace bulwark
