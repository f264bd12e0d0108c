/*
 * Checks how rich text is cut into runs of equal style, and how the Text component presents tagged
 * text. RichText::Parse takes the text and a base colour. Text keeps the raw string and offers the
 * tag-free version and the runs alongside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

const Color kBase{0.2f, 0.4f, 0.6f, 0.5f};
const Color kGreen = Color(0, 1, 0, 1).WithAlpha(0.5f);  // tagged alpha times the text's

TEST(RichText, ColourTagsSplitTheTextIntoColouredRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Color red = Color(1, 0, 0).WithAlpha(0.5f);
    // The tag's own alpha multiplies the base alpha: 0x80 / 255 is about 0.502, times 0.5 gives
    // about 0.251.
    const Color halfBlue = Color(0, 0, 1, 0x80 / 255.0f).WithAlpha(0.5f * 0x80 / 255.0f);
    // A closing tag returns to the enclosing colour, so "d" is red again. An empty tag pair leaves
    // no run and does not split its neighbours, which is why "ab" is a single run.
    const std::vector<Case> cases = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"120 <color=#00FF00>(+15)</color>", {{"120 ", kBase}, {"(+15)", kGreen}}},
        {"<color=#00ff00>a</color>b", {{"a", kGreen}, {"b", kBase}}},
        {"<color=\"#FF0000\">r</color>", {{"r", red}}},
        {"<color=#0000FF80>t</color>", {{"t", halfBlue}}},
        {"a<color=#FF0000>b<color=#00FF00>c</color>d</color>e",
         {{"a", kBase}, {"b", red}, {"c", kGreen}, {"d", red}, {"e", kBase}}},
        // A tag left open runs to the end; stray and malformed tags are text.
        {"x<color=#00FF00>y", {{"x", kBase}, {"y", kGreen}}},
        {"x</color>y", {{"x</color>y", kBase}}},
        {"<color=#12>q</color>", {{"<color=#12>q</color>", kBase}}},
        {"<color=red>q", {{"<color=red>q", kBase}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
        {"a<color=#00FF00></color>b", {{"ab", kBase}}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs) << c.text;
}

TEST(RichText, BoldAndItalicNestWithColours) {
    // The two flags in a run are bold and then italic. Each closing tag ends only its own style.
    const auto runs = RichText::Parse("<b>B<i><color=#00FF00>G</color></i></b>-", kBase);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (TextRun{"B", kBase, true, false}));
    EXPECT_EQ(runs[1], (TextRun{"G", kGreen, true, true}));
    EXPECT_EQ(runs[2], (TextRun{"-", kBase, false, false}));
}

TEST(Text, KeepsItsTagsAndReadsWithoutThem) {
    test::UiScene ui;
    GameObject& obj = ui.AddRect("Hint", {0, 0, 300, 80});
    auto& text = obj.AddComponent<Text>([](Text& t) { t.color = Color::White(); });
    text.SetText("50% <color=#00FF00>(+5%)</color>");
    EXPECT_EQ(text.GetText(), "50% <color=#00FF00>(+5%)</color>");
    EXPECT_EQ(text.DisplayedText(), "50% (+5%)");
    ASSERT_EQ(text.Runs().size(), 2u);
    EXPECT_EQ(text.Runs()[1].color, Color(0, 1, 0));

    // The flag is changed without setting the text again, so both readings must follow its current
    // value.
    text.richText = false;
    EXPECT_EQ(text.DisplayedText(), text.GetText());
    EXPECT_EQ(text.Runs().size(), 1u);
}

}  // namespace
}  // namespace bulwark
