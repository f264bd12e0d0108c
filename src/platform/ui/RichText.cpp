/*
 * Splits marked-up text into styled runs in one pass. Parse looks for '<', ReadTag decides whether
 * a known tag starts there, and RunBuilder keeps the open styles and joins text into runs. Text
 * before a tag has to be appended before the tag is applied, or it would take the wrong style.
 * Strip reuses Parse, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <optional>

namespace bulwark {

namespace {

enum class TagKind { OpenColor, CloseColor, OpenBold, CloseBold, OpenItalic, CloseItalic };

struct Tag {
    TagKind kind;
    Color color;
    size_t length;  // characters, '<' to '>' included
};

std::optional<Color> ParseColorValue(std::string_view v) {
    // Both ends must be the same quote mark, and the size check keeps a lone quote from being
    // taken as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return Color::FromHex(v);
}

// A tag starting at text[0] == '<', if it is one we know.
std::optional<Tag> ReadTag(std::string_view text) {
    const size_t end = text.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(1, end - 1);
    // For "<b>" the '>' is at index 2, so the body is one character and the length 3.
    const size_t length = end + 1;
    if (body == "/color") return Tag{TagKind::CloseColor, {}, length};
    if (body == "b") return Tag{TagKind::OpenBold, {}, length};
    if (body == "/b") return Tag{TagKind::CloseBold, {}, length};
    if (body == "i") return Tag{TagKind::OpenItalic, {}, length};
    if (body == "/i") return Tag{TagKind::CloseItalic, {}, length};
    constexpr std::string_view kColor = "color=";
    if (body.substr(0, kColor.size()) == kColor) {
        // A colour that can't be parsed falls through to no tag, so the markup stays visible as
        // text.
        if (auto c = ParseColorValue(body.substr(kColor.size()))) return Tag{TagKind::OpenColor, *c, length};
    }
    return std::nullopt;
}

class RunBuilder {
public:
    explicit RunBuilder(const Color& base) : base_(base) {}

    // Applies a tag; false when it is a closing tag with nothing open (then it is plain text).
    bool Apply(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::OpenColor:
                // The alpha is multiplied by the base colour's, not by that of an enclosing tag:
                // 0.5 in a text at 0.5 gives 0.25.
                colors_.push_back(tag.color.WithAlpha(tag.color.a * base_.a));
                return true;
            case TagKind::CloseColor:
                if (colors_.empty()) return false;
                colors_.pop_back();
                return true;
            // A depth rather than a flag, so in nested bold tags the inner close doesn't end the
            // outer one.
            case TagKind::OpenBold: ++bold_; return true;
            case TagKind::CloseBold: return Close(bold_);
            case TagKind::OpenItalic: ++italic_; return true;
            case TagKind::CloseItalic: return Close(italic_);
        }
        return false;
    }

    void Append(std::string_view s) {
        if (s.empty()) return;
        TextRun style{{}, colors_.empty() ? base_ : colors_.back(), bold_ > 0, italic_ > 0};
        // Tags that change nothing leave no split: "a<b></b>c" gives the single run "ac".
        if (!runs_.empty() && runs_.back().color == style.color && runs_.back().bold == style.bold &&
            runs_.back().italic == style.italic) {
            runs_.back().text += s;
            return;
        }
        style.text = std::string(s);
        runs_.push_back(std::move(style));
    }

    std::vector<TextRun> Take() { return std::move(runs_); }

private:
    static bool Close(int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    }

    Color base_;
    std::vector<Color> colors_;
    int bold_ = 0;
    int italic_ = 0;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& baseColor) {
    RunBuilder builder(baseColor);
    size_t plainStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::optional<Tag> tag = ReadTag(text.substr(i));
        if (!tag) {
            // Steps over just the '<', so a real tag further on is still found: in "1 < 2
            // <b>x</b>" the first '<' is text and "<b>" works.
            ++i;
            continue;
        }
        // Text before the tag is in the style before it.
        builder.Append(text.substr(plainStart, i - plainStart));
        if (builder.Apply(*tag)) {
            i += tag->length;
            plainStart = i;
        } else {
            // The unmatched closing tag becomes the start of the next plain stretch, so it is
            // appended with the text after it.
            plainStart = i;
            i += tag->length;
        }
    }
    builder.Append(text.substr(plainStart));
    return builder.Take();
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // The base colour has no effect on the text, so any would do.
    for (const TextRun& run : Parse(text, Color::White())) out += run.text;
    return out;
}

}  // namespace bulwark
