#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace bulwark {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// The rich-text markup of UI texts: <color=#RRGGBB> or <color=#RRGGBBAA> (quotes allowed)
// ... </color>, <b> ... </b>, <i> ... </i>, nested. A tagged colour's alpha is multiplied by
// the text's own, so fading a text fades all of it. Anything that is not a well-formed tag,
// and a closing tag with nothing open, is ordinary text; a tag left open runs to the end.
class RichText {
public:
    // Runs in order, adjacent runs of one style merged, no empty runs.
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor);
    // The text as it reads on screen, without its tags.
    static std::string Strip(std::string_view text);
};

}  // namespace bulwark
