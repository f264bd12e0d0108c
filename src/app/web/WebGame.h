#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace bulwark {

class Engine;
class PrefsStore;

// The game on the page: one engine on the real clock, stepped once per animation frame the
// browser gives (emscripten's main loop over requestAnimationFrame). The page (web/page/page.js)
// feeds it the canvas size, the safe area, the first finger and the page's visibility.
class WebGame {
public:
    // Opens the store, loads the scene and starts the frame loop; never returns normally.
    // Returns an exit code when the game cannot start (the page shows why).
    static int Run(const AppOptions& options);

    static WebGame* Instance() { return instance_; }

    void Frame();
    void SetPaused(bool paused);
    void Pointer(int kind, float x, float y);  // kind: 0 down, 1 move, 2 up; pixels, origin top-left
    void Resize(int width, int height, float safeLeft, float safeTop, float safeRight, float safeBottom);

    // Progress as a save document (app/SaveFile.h, the desktop's --export-save format).
    std::string ExportProgress(std::string& error) const;
    // Checks the document whole, keeps the progress as it is as the last-good copy, then
    // replaces it in one transaction. False, with every problem in `error`, changes nothing.
    bool ImportProgress(const std::string& text, std::string& error);

private:
    WebGame() = default;
    ~WebGame();
    // A WebGL2 context on the page's canvas and the renderer on it.
    bool StartDrawing(std::string& error);
    void Draw();
    void Report();

    static WebGame* instance_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Engine> engine_;
    struct Drawing;  // the renderer and its context, when the build has a renderer
    std::unique_ptr<Drawing> drawing_;
    bool paused_ = false;
    bool pointerDown_ = false;
    int height_ = 1;
    unsigned long frames_ = 0;
    double tickMs_ = 0;  // time in the engine since the last report
    double drawMs_ = 0;  // time issuing the frame's drawing since the last report
};

}  // namespace bulwark
