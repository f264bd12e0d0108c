/*
 * Checks the start notice in two parts: the text wrapping, run from a table with no engine, and
 * the banner itself, which has to outlive a scene load and then switch off once its own seconds
 * have run out.
 */
#include <gtest/gtest.h>

#include "app/StartNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace bulwark {
namespace {

TEST(StartNotice, LongLinesBreakAtSpacesAndNothingIsLost) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* wrapped;
    };
    // With width 7, "one two" fills its line exactly and stays whole. A word longer than the width
    // is kept in one piece, and runs of spaces shrink to one.
    for (const Case& c : {Case{"", 10, ""}, Case{"short", 10, "short"}, Case{"one two three", 7, "one two\nthree"},
                          Case{"averyveryverylongword fits", 8, "averyveryverylongword\nfits"},
                          Case{"  spaced   out  ", 20, "spaced out"}})
        EXPECT_EQ(StartNotice::Wrap(c.text, c.width), c.wrapped) << c.text;
}

TEST(StartNotice, ShowsOverEveryLoadAndGoesAfterItsTime) {
    Engine engine;
    engine.LoadEmptyScene("Level");
    StartNotice& notice = StartNotice::Show(engine, "The save was damaged and has been restored from its copy");
    GameObject& banner = notice.GetGameObject();
    engine.LoadEmptyScene("Next");
    engine.StepFrames(1);
    ASSERT_TRUE(banner.ActiveInHierarchy()) << "a scene load keeps it";
    EXPECT_NE(banner.GetComponentsInChildren<Text>().front()->GetText().find("restored"), std::string::npos);
    engine.AdvanceSeconds(notice.seconds + 0.5f);
    EXPECT_FALSE(banner.ActiveInHierarchy());
}

}  // namespace
}  // namespace bulwark
