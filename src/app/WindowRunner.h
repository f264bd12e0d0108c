#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "app/CommandLine.h"

namespace bulwark {

class Engine;
class GlfwWindow;
class Renderer;

// The game in a window, one frame per RunFrame() call, so a loop here or a browser's
// animation-frame callback can drive it: take the window's input, step the engine on the real
// clock (unless paused), draw, show. Esc pauses and resumes; losing focus or being minimised
// pauses too and tells the game (app pause), and coming back resumes only that pause.
class WindowRunner {
public:
    WindowRunner(Engine& engine, GlfwWindow& window, Renderer& renderer, const AppOptions& options);

    // False once the window is closed or the asked seconds have passed.
    bool RunFrame();
    // The input log (with --log-input), then the frame statistics so far as one line.
    std::string Summary() const;

private:
    void OnKey(int key);
    void OnAway(bool away);
    void SetPaused(bool userPaused, bool awayPaused);
    void DropPausedInput();
    void WaitForFrameSlot();
    void LogInput();

    Engine& engine_;
    GlfwWindow& window_;
    Renderer& renderer_;
    AppOptions options_;
    bool userPaused_ = false;
    bool awayPaused_ = false;
    std::chrono::steady_clock::time_point start_, nextFrame_;
    std::string inputLog_;
    std::uint64_t frames_ = 0;
    double simulationMs_ = 0, renderMs_ = 0, drawCalls_ = 0;
};

// Opens the window and runs the loaded game in it until it closes. Returns the exit code.
int RunWindowed(Engine& engine, const AppOptions& options, std::string& out, std::string& err);

}  // namespace bulwark
