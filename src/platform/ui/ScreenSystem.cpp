/*
 * Keeps the screen at least one pixel wide and high, and works out the safe area from the current
 * size until one is set.
 */
#include "platform/ui/ScreenSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace bulwark {

ScreenSystem::ScreenSystem(Engine&) {}

void ScreenSystem::SetResolution(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Rect ScreenSystem::SafeArea() const {
    if (safeArea_) return *safeArea_;
    return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void ScreenSystem::SetSafeArea(const Rect& area) { safeArea_ = area; }

}  // namespace bulwark
