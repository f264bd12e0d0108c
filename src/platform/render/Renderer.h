#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WorldRenderer.h"

namespace bulwark {

class Engine;

// Draws one engine's loaded scenes: the world through the main camera, then every screen
// canvas over it. Speaks only OpenGL ES 3.0 and knows nothing of windows: whoever owns the
// context binds the framebuffer and sets the viewport. Needs a current GL context from Init on.
class Renderer {
public:
    Renderer() = default;

    // False with the reason when the shaders, buffers or font cannot be made.
    bool Init(std::string& error);
    // Into the bound framebuffer, whose viewport is the game's screen of width x height pixels.
    void Render(Engine& engine, int width, int height);
    const RenderStats& Stats() const { return stats_; }
    // A line shown over a dimmed frame (such as "Paused"); empty shows nothing.
    void SetOverlay(std::string text) { overlay_ = std::move(text); }

private:
    WorldRenderer world_;
    UiRenderer ui_;
    RenderList list_;
    std::unique_ptr<UiBatch> batch_;
    RenderStats stats_;
    std::string overlay_;
};

}  // namespace bulwark
