/*
 * Runs the game for a fixed number of frames and saves the last one as a PNG, without a window.
 * The off-screen context has to exist before the renderer starts, and the resolution is set before
 * the first tick. Each pass of the loop steps the engine and draws only when a picture or a
 * measurement needs it; the sums gathered there become the averages in the summary line.
 */
#include "app/ScreenshotRun.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScreenSystem.h"
#include "waves/Wave.h"
#include "waves/WavesController.h"

namespace bulwark {

namespace {

// --siege with --screenshot: a wave begins after the first frame, so a picture can show a
// siege: through the level's wave controller as the start-wave button begins it (the HUD
// follows), or, in a scene without one, the first wave in hierarchy order.
void BeginFirstWave(Engine& engine) {
    // All roots are searched for a controller before any is searched for a wave, so a controller
    // under the last root still wins over a wave under the first. If the scene has neither,
    // nothing begins.
    Scene& scene = engine.ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (WavesController* controller = scene.Root(i).GetComponentInChildren<WavesController>()) {
            controller->BeginWave();
            return;
        }
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (Wave* wave = scene.Root(i).GetComponentInChildren<Wave>(true)) {
            wave->BeginSpawn();
            return;
        }
}

}  // namespace

int RunScreenshot(Engine& engine, const AppOptions& options, std::string& out, std::string& err) {
    OffscreenContext context;
    std::string error;
    if (!context.Create(options.width, options.height, error)) {
        err += "bulwark: --screenshot: no OpenGL ES 3.0 context: " + error + "\n";
        return 1;
    }
    // Declared after the context so that it is destroyed before it, while the context still
    // exists.
    Renderer renderer;
    if (!renderer.Init(error)) {
        err += "bulwark: the renderer cannot start: " + error + "\n";
        return 1;
    }
    engine.System<ScreenSystem>().SetResolution(options.width, options.height);
    double simulationMs = 0, renderMs = 0, drawCalls = 0;
    int drawn = 0;
    for (int i = 0; i < options.frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Tick();
        if (i == 0 && options.siege) BeginFirstWave(engine);
        simulationMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Without stats only the last frame is drawn: of 60 frames, the one at i = 59. With stats
        // all 60 are, so `drawn` ends at 60.
        if (options.stats || i + 1 == options.frames) {
            renderer.Render(engine, options.width, options.height);
            renderMs += renderer.Stats().cpuMilliseconds;
            drawCalls += renderer.Stats().drawCalls;
            ++drawn;
        }
    }
    if (!WritePng(options.screenshot, options.width, options.height, context.ReadPixels(), error)) {
        err += "bulwark: --screenshot: " + error + "\n";
        return 1;
    }
    engine.SendApplicationQuit();
    char line[256];
    std::snprintf(line, sizeof line, "screenshot %s: %dx%d after %d frames", options.screenshot.c_str(), options.width,
                  options.height, options.frames);
    out += line;
    if (options.stats) {
        // The buffer can be reused because its first text is already in `out`. Draw calls and
        // render time are divided by the frames drawn: 10, 20 and 30 calls over three frames print
        // as 20.0.
        std::snprintf(line, sizeof line, " draw_calls=%.1f render_ms=%.3f simulation_ms=%.3f", drawCalls / drawn,
                      renderMs / drawn, simulationMs / options.frames);
        out += line;
    }
    out += "\n";
    return 0;
}

}  // namespace bulwark
