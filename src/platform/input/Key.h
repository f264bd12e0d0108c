#pragma once

#include <cstddef>

namespace bulwark {

// Keyboard keys the game reads: weapon choice (digits 1-6, Q W E A S D) and time-scale steps
// (arrows), plus a few for tools and the window.
enum class Key {
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Q,
    W,
    E,
    A,
    S,
    D,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Escape,
    Return,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Return) + 1;

}  // namespace bulwark
