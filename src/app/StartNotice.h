#pragma once

#include <string>

#include "platform/core/Component.h"

namespace bulwark {

class Engine;

// A banner across the top of the screen that tells the player what happened at start (a
// damaged save restored from its copy, say). It outlives scene loads and goes after
// `seconds` of real time, or at the first press once it has been read for a moment.
class StartNotice : public Component {
public:
    float seconds = 12;

    void Update() override;

    // Shows `text` on top of every canvas, its lines wrapped to fit the screen's width.
    static StartNotice& Show(Engine& engine, const std::string& text);
    // `text` broken at spaces into lines of at most `width` characters.
    static std::string Wrap(const std::string& text, std::size_t width);

private:
    float shownAt_ = -1;
};

}  // namespace bulwark
