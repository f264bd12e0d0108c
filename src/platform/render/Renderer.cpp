/*
 * Runs one frame from scene walk to finished picture. Init prepares the world and UI renderers and
 * must succeed before Render, which uses the batch made there. Render collects the list, draws the
 * world, then the world-space canvases with the view the world pass used, and last the screen
 * canvases with the overlay on top. One UiBatch serves both UI passes.
 */
#include "platform/render/Renderer.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/render/DriverAllocations.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace bulwark {

bool Renderer::Init(std::string& error) {
    [[maybe_unused]] DriverAllocations driver;
    if (!world_.Init(error) || !ui_.Init(FontAtlas::DefaultFontFile(), error)) return false;
    // The batch keeps a reference to the atlas inside ui_, so ui_ must outlive it; the member
    // order sees to that.
    batch_ = std::make_unique<UiBatch>(ui_.Font());
    return true;
}

void Renderer::Render(Engine& engine, int width, int height) {
    const auto start = std::chrono::steady_clock::now();
    stats_ = {};
    list_.Collect(engine);
    const auto collected = std::chrono::steady_clock::now();
    [[maybe_unused]] DriverAllocations driver;  // shaders are compiled for the driver as they are first drawn with
    world_.Draw(list_, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f, stats_);
    batch_->Clear();
    if (const Matrix4* view = world_.ViewProjection(); view && !list_.worldCanvases.empty()) {
        for (const auto& w : list_.worldCanvases) batch_->AddWorldCanvas(*w.canvas, w.world);
        ui_.DrawInWorld(*batch_, *view, stats_);
        // World units and screen pixels must not mix in one batch, since each pass applies a
        // single transform.
        batch_->Clear();
    }
    for (const Canvas* canvas : list_.canvases) batch_->AddCanvas(*canvas);
    if (!overlay_.empty()) {
        const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        batch_->AddRect(screen, Color{0, 0, 0, 0.45f});
        Text line;  // not on any object: only its look is used
        line.text = overlay_;
        line.fontSize = 80;
        RectGeometry geometry;
        // The overlay is laid out on a screen 1920 units high: at 960 pixels the scale is 0.5 and
        // the 80-unit text comes out 40 pixels high.
        const float scale = static_cast<float>(height) / 1920.0f;
        geometry.local = {-static_cast<float>(width) * 0.5f / scale, -100, static_cast<float>(width) / scale, 200};
        geometry.origin = screen.Center();
        geometry.scale = {scale, scale};
        batch_->AddText(line, geometry);
    }
    ui_.Draw(*batch_, width, height, stats_);
    const auto end = std::chrono::steady_clock::now();
    stats_.collectMilliseconds = std::chrono::duration<double, std::milli>(collected - start).count();
    // Measured from the start, so it includes the collecting time.
    stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace bulwark
