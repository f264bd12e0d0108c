#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/input/Key.h"
#include "platform/ui/Rect.h"

struct GLFWwindow;

namespace bulwark {

class SyntheticInput;

// The desktop window: GLFW with an OpenGL ES 3.0 context made through EGL. The game's screen is
// the largest 9:16 rectangle centred in the window (the rest is black bars), so a resized or
// fullscreen window shows the same view; the left mouse button and the cursor are the finger,
// reported in that rectangle's pixels with the origin bottom-left. F11 toggles fullscreen.
class GlfwWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool visible = true;
        bool vsync = true;
        std::string title = "Bulwark";
    };

    GlfwWindow() = default;
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Whether a display can be reached at all (GLFW initialises).
    static bool DisplayAvailable();
    // Opens the window and makes its context current; false with the reason.
    bool Open(const Options& options, std::string& error);

    // Where pointer and key input goes.
    void SetInput(SyntheticInput* input) { input_ = input; }
    // Called with true when the window loses focus or is minimised, false when it is back.
    std::function<void(bool)> onFocusLost;
    // Called when a key goes down (after the game's input has been fed).
    std::function<void(Key)> onKeyPressed;

    void PollEvents();
    bool ShouldClose() const;
    void RequestClose();
    void SwapBuffers();
    void ToggleFullscreen();

    int FramebufferWidth() const;
    int FramebufferHeight() const;
    // The game's 9:16 screen inside the framebuffer, in framebuffer pixels from the bottom-left.
    Rect GameViewport() const;
    // Sets the whole framebuffer black and leaves the GL viewport on the game's screen.
    void BeginFrame();

private:
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* w, int focused);
    static void OnIconify(GLFWwindow* w, int iconified);
    // A cursor position in window coordinates as a point of the game's screen.
    Vector2 ToGame(double x, double y) const;
    void SetAway(bool focusLost, bool minimised);

    GLFWwindow* window_ = nullptr;
    SyntheticInput* input_ = nullptr;
    bool unfocused_ = false;
    bool minimised_ = false;
    bool away_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 540, windowedHeight_ = 960;
};

// The keyboard key a GLFW key code stands for in the game, if any.
std::optional<Key> KeyFromGlfw(int glfwKey);

}  // namespace bulwark
