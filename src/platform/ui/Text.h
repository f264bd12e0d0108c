#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace bulwark {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UI text. The string keeps its rich-text tags; drawing reads it as coloured runs.
class Text : public Graphic {
public:
    std::string text;
    std::int32_t fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;

    void Reflect(FieldSet& f);

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    // The runs to draw, in the text's colour where no tag says otherwise.
    std::vector<TextRun> Runs() const;
    // What the text reads on screen.
    std::string DisplayedText() const;
};

}  // namespace bulwark
