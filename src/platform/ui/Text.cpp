/*
 * Gives the string out as coloured runs for drawing and as plain text for reading, using RichText
 * for both only while richText is on.
 */
#include "platform/ui/Text.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void Text::Reflect(FieldSet& f) {
    Graphic::Reflect(f);
    f.Field("text", text);
    f.Field("fontSize", fontSize);
    f.Enum("alignment", alignment,
           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
            "LowerCenter", "LowerRight"});
    f.Field("richText", richText);
}

std::vector<TextRun> Text::Runs() const {
    if (!richText) {
        // An empty string gives no runs, not one empty run.
        if (text.empty()) return {};
        return {TextRun{text, color}};
    }
    return RichText::Parse(text, color);
}

std::string Text::DisplayedText() const { return richText ? RichText::Strip(text) : text; }

BULWARK_COMPONENT(Text)

}  // namespace bulwark
