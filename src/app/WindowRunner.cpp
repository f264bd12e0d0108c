/*
 * Plays the loaded game in a desktop window and measures it. RunWindowed opens the window, starts
 * the renderer and calls RunFrame until that returns false, then tells the engine to quit and
 * hands back the summary. A frame runs in a fixed order: window events, resolution, engine step,
 * drawing, buffer swap, wait. Key and focus callbacks feed two pause flags; while either is set
 * the engine step is skipped but drawing goes on.
 */
#include "app/WindowRunner.h"

#include <cstdio>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlfwWindow.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScreenSystem.h"
#include "player/PlayerController.h"

namespace bulwark {

WindowRunner::WindowRunner(Engine& engine, GlfwWindow& window, Renderer& renderer, const AppOptions& options)
    : engine_(engine), window_(window), renderer_(renderer), options_(options) {
    window_.SetInput(&engine_.System<InputSystem>().Feed());
    // The callbacks hold this object's address, so the runner must stay where it is for as long as
    // the window polls events.
    window_.onKeyPressed = [this](Key key) { OnKey(static_cast<int>(key)); };
    window_.onFocusLost = [this](bool away) { OnAway(away); };
    start_ = nextFrame_ = std::chrono::steady_clock::now();
}

void WindowRunner::OnKey(int key) {
    if (static_cast<Key>(key) == Key::Escape) SetPaused(!userPaused_, awayPaused_);
}

void WindowRunner::OnAway(bool away) {
    // A repeated report is dropped, so the engine gets one pause message for one change.
    if (away == awayPaused_) return;
    // The game hears of the app going away and coming back whatever Esc did.
    engine_.SendApplicationPause(away);
    SetPaused(userPaused_, away);
}

void WindowRunner::SetPaused(bool userPaused, bool awayPaused) {
    // Two flags share one paused state. Say Esc paused the game, then focus goes and returns:
    // userPaused_ is still true, so was and now are both true, no input is dropped and the overlay
    // remains.
    const bool was = userPaused_ || awayPaused_;
    userPaused_ = userPaused;
    awayPaused_ = awayPaused;
    const bool now = userPaused_ || awayPaused_;
    if (was && !now) DropPausedInput();
    renderer_.SetOverlay(now ? "Paused" : "");
}

// What was pressed while paused is not played back on resume; a finger held when the pause
// began is let go, so the hero does not walk on by itself.
void WindowRunner::DropPausedInput() {
    InputSystem& input = engine_.System<InputSystem>();
    // The order matters: the release is queued after the drain, which would otherwise discard it
    // with the rest.
    input.Feed().Drain();
    if (input.PointerHeld()) input.Feed().PointerUp();
}

bool WindowRunner::RunFrame() {
    window_.PollEvents();
    if (window_.ShouldClose()) return false;
    const Rect viewport = window_.GameViewport();
    const int width = static_cast<int>(viewport.width), height = static_cast<int>(viewport.height);
    engine_.System<ScreenSystem>().SetResolution(width, height);
    if (!userPaused_ && !awayPaused_) {
        const auto t0 = std::chrono::steady_clock::now();
        engine_.Tick();
        simulationMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++frames_;
        if (options_.logInput) LogInput();
    }
    window_.BeginFrame();
    renderer_.Render(engine_, width, height);
    renderMs_ += renderer_.Stats().cpuMilliseconds;
    drawCalls_ += renderer_.Stats().drawCalls;
    window_.SwapBuffers();
    WaitForFrameSlot();
    // Wall time counts here, pauses included. The test comes after the drawing, so even a limit of
    // 0 seconds shows one frame.
    if (options_.secondsGiven &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() >= options_.seconds)
        return false;
    return true;
}

void WindowRunner::WaitForFrameSlot() {
    // Vsync paces most screens; this caps the rest (and 30 fps on a 60 Hz screen).
    const auto slot = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / options_.fps));
    // The slot is added to the planned time, not to the present one, so a late frame is made up by
    // a shorter wait. At 30 fps a slot is about 33 ms: 50 ms late means no sleep until the plan
    // catches up, while more than 133 ms late restarts the plan from now.
    nextFrame_ += slot;
    const auto now = std::chrono::steady_clock::now();
    if (nextFrame_ > now)
        std::this_thread::sleep_until(nextFrame_);
    else if (now - nextFrame_ > slot * 4)
        nextFrame_ = now;  // far behind (a stall): do not rush to catch up
}

namespace {

// The level's hero, if the scene has one.
const PlayerController* FindHero(Engine& engine) {
    Scene& scene = engine.ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (const auto* hero = scene.Root(i).GetComponentInChildren<PlayerController>()) return hero;
    return nullptr;
}

}  // namespace

// Each press and release, and where the hero stood then (x and z on the ground).
void WindowRunner::LogInput() {
    const InputSystem& input = engine_.System<InputSystem>();
    const Vector2 p = input.PointerPosition();
    // A press and a release within one step give two lines, the press first.
    for (const char* what : {input.PointerDown() ? "down" : nullptr, input.PointerUp() ? "up" : nullptr}) {
        if (!what) continue;
        char line[160];
        std::snprintf(line, sizeof line, "pointer %s at %.0f,%.0f frame %llu", what, p.x, p.y,
                      static_cast<unsigned long long>(engine_.GetTime().frameCount));
        inputLog_ += line;
        if (const PlayerController* hero = FindHero(engine_)) {
            const Vector3 at = hero->GetTransform().Position();
            std::snprintf(line, sizeof line, " hero at %.2f,%.2f", at.x, at.z);
            inputLog_ += line;
        }
        inputLog_ += "\n";
    }
}

std::string WindowRunner::Summary() const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // At least 1, so the averages do not divide by zero before the first step.
    const double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    char line[256];
    // fps divides stepped frames by wall time: 300 frames in 10 s give 30.0, and a pause lowers
    // it.
    std::snprintf(line, sizeof line,
                  "frames=%llu simulated_seconds=%.3f wall_seconds=%.3f fps=%.1f draw_calls=%.1f render_ms=%.3f "
                  "simulation_ms=%.3f",
                  static_cast<unsigned long long>(frames_), engine_.GetTime().scaledTime, wall,
                  wall > 0 ? static_cast<double>(frames_) / wall : 0.0, drawCalls_ / n, renderMs_ / n, simulationMs_ / n);
    return inputLog_ + line;
}

int RunWindowed(Engine& engine, const AppOptions& options, std::string& out, std::string& err) {
    GlfwWindow window;
    GlfwWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::string error;
    if (!window.Open(windowOptions, error)) {
        err += "bulwark: " + error + "\n";
        return 1;
    }
    // Started after the window is open, since OpenGL needs a context to work on. Being declared
    // later, it is also destroyed before the window.
    Renderer renderer;
    if (!renderer.Init(error)) {
        err += "bulwark: the renderer cannot start: " + error + "\n";
        return 1;
    }
    WindowRunner runner(engine, window, renderer, options);
    while (runner.RunFrame()) {
    }
    engine.SendApplicationQuit();
    out += runner.Summary() + "\n";
    return 0;
}

}  // namespace bulwark
