#pragma once

#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/ui/Rect.h"

namespace bulwark {

class Engine;

// The screen the game draws on: its size in pixels and the safe area (the part not covered by
// notches and rounded corners). Headless runs and tests get a portrait 1080 x 1920 screen.
class ScreenSystem : public EngineSystem {
public:
    explicit ScreenSystem(Engine& engine);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Sizes below one pixel are raised to one.
    void SetResolution(int width, int height);

    // The whole screen unless a safe area was set.
    Rect SafeArea() const;
    void SetSafeArea(const Rect& area);
    void ClearSafeArea() { safeArea_.reset(); }

private:
    int width_ = 1080;
    int height_ = 1920;
    std::optional<Rect> safeArea_;
};

}  // namespace bulwark
