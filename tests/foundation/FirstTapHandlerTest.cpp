/*
 * Checks that a tap area raises its actions for the first press on it and then stays silent for
 * the rest of that component's life.
 */
#include <gtest/gtest.h>

#include "foundation/FirstTapHandler.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

TEST(FirstTapHandler, RaisesItsActionsOncePerLife) {
    test::UiScene ui;
    GameObject& area = ui.AddImage("TapArea", {0, 0, 1080, 1920});
    int raised = 0;
    auto& handler = area.AddComponent<FirstTapHandler>();
    handler.FirstTapActions.Add([&] { ++raised; });

    ui.Tap({500, 500});
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(handler.Tapped());
    ui.Tap({500, 500});
    ui.Input().PointerDown({10, 10});
    ui.engine.StepFrames(1);
    ui.Input().PointerUp({10, 10});
    // Switching the object off and on must not make the handler ready again.
    area.SetActive(false);
    area.SetActive(true);
    ui.Tap({600, 600});
    EXPECT_EQ(raised, 1) << "later presses, also after a deactivation, do nothing";

    // A new handler is a new life.
    Destroy(handler);
    ui.engine.StepFrames(1);
    auto& next = area.AddComponent<FirstTapHandler>();
    next.FirstTapActions.Add([&] { ++raised; });
    ui.Tap({500, 500});
    ui.Tap({500, 500});
    // The counter is shared by both handlers: 1 from the old one plus 1 from the new one, although
    // the new one was tapped twice.
    EXPECT_EQ(raised, 2);
}

TEST(FirstTapHandler, OnlyPressesOnItsAreaCount) {
    test::UiScene ui;
    GameObject& area = ui.AddImage("TapArea", {0, 0, 200, 200});
    int raised = 0;
    area.AddComponent<FirstTapHandler>().FirstTapActions.Add([&] { ++raised; });
    // This point lies outside the 200 by 200 area. The miss must not use up the single raise, so
    // the tap at 100, 100 still counts.
    ui.Tap({500, 500});
    EXPECT_EQ(raised, 0);
    ui.Tap({100, 100});
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace bulwark
