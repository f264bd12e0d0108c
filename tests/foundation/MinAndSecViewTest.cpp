/*
 * Checks that a count of seconds is written to a text field as minutes and seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MinAndSecView.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

TEST(MinAndSecView, PrintsMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // 75 is 1 minute and 15 seconds, and 59 and 61 lie on both sides of a full minute. 6000 gives
    // 100 minutes: they grow to three digits and do not turn into hours.
    const std::vector<Case> cases = {
        {75, "01:15"}, {59, "00:59"}, {600, "10:00"}, {0, "00:00"}, {61, "01:01"}, {3599, "59:59"}, {6000, "100:00"},
    };
    test::UiScene ui;
    GameObject& obj = ui.AddRect("Timer", {0, 0, 300, 100});
    auto& text = obj.AddComponent<Text>();
    auto& view = obj.AddComponent<MinAndSecView>([&](MinAndSecView& v) { v._textField = &text; });
    for (const Case& c : cases) {
        view.Print(c.seconds);
        EXPECT_EQ(text.GetText(), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace bulwark
