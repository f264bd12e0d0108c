/*
 * Connects a GLFW window to the game's input and drawing. Open creates the window and registers
 * static callbacks, which find their object through the window's user pointer and run while
 * PollEvents is processing events. Pointer positions pass through ToGame, which relies on the same
 * GameViewport that BeginFrame draws into, so touches and picture stay aligned at any window size.
 * Apart from DisplayAvailable and SetInput, the methods need a successful Open first.
 */
#include "platform/render/GlfwWindow.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "platform/input/SyntheticInput.h"
#include "platform/render/DriverAllocations.h"
#include "platform/render/Gl.h"

namespace bulwark {

namespace {

constexpr float kAspect = 9.0f / 16.0f;

GlfwWindow& Of(GLFWwindow* w) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

std::string LastGlfwError() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "no reason given";
}

}  // namespace

std::optional<Key> KeyFromGlfw(int k) {
    // The digit codes are consecutive in GLFW, and Key must keep Alpha1 to Alpha6 consecutive too:
    // GLFW_KEY_3 becomes Alpha1 + 2.
    if (k >= GLFW_KEY_1 && k <= GLFW_KEY_6) return static_cast<Key>(static_cast<int>(Key::Alpha1) + (k - GLFW_KEY_1));
    switch (k) {
        case GLFW_KEY_Q: return Key::Q;
        case GLFW_KEY_W: return Key::W;
        case GLFW_KEY_E: return Key::E;
        case GLFW_KEY_A: return Key::A;
        case GLFW_KEY_S: return Key::S;
        case GLFW_KEY_D: return Key::D;
        case GLFW_KEY_LEFT: return Key::LeftArrow;
        case GLFW_KEY_RIGHT: return Key::RightArrow;
        case GLFW_KEY_UP: return Key::UpArrow;
        case GLFW_KEY_DOWN: return Key::DownArrow;
        case GLFW_KEY_SPACE: return Key::Space;
        case GLFW_KEY_ESCAPE: return Key::Escape;
        case GLFW_KEY_ENTER: return Key::Return;
        default: return std::nullopt;
    }
}

// Meant for before Open: glfwTerminate destroys every window that exists.
bool GlfwWindow::DisplayAvailable() {
    if (!glfwInit()) return false;
    glfwTerminate();
    return true;
}

GlfwWindow::~GlfwWindow() {
    // The GL context goes with the window, so objects that live in it have to be released earlier.
    if (window_) glfwDestroyWindow(window_);
    glfwTerminate();
}

bool GlfwWindow::Open(const Options& options, std::string& error) {
    [[maybe_unused]] DriverAllocations driver;
    if (!glfwInit()) {
        error = "no display to open a window on (" + LastGlfwError() + ")";
        return false;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    window_ = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!window_) {
        error = "the window could not be opened with OpenGL ES 3.0 (" + LastGlfwError() + ")";
        return false;
    }
    windowedWidth_ = options.width;
    windowedHeight_ = options.height;
    // Set before the callbacks are registered, because each of them dereferences this pointer.
    glfwSetWindowUserPointer(window_, this);
    glfwMakeContextCurrent(window_);
    // Applies to the current context, so it has to follow glfwMakeContextCurrent.
    glfwSwapInterval(options.vsync ? 1 : 0);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetCursorPosCallback(window_, OnCursor);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwSetWindowIconifyCallback(window_, OnIconify);
    return true;
}

void GlfwWindow::PollEvents() { glfwPollEvents(); }
bool GlfwWindow::ShouldClose() const { return glfwWindowShouldClose(window_); }
void GlfwWindow::RequestClose() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }
void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }

int GlfwWindow::FramebufferWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return w;
}

int GlfwWindow::FramebufferHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return h;
}

Rect GlfwWindow::GameViewport() const {
    const float w = static_cast<float>(FramebufferWidth()), h = static_cast<float>(FramebufferHeight());
    // The widest 9:16 rectangle that fits, whole pixels, centred.
    float vw = std::min(w, std::floor(h * kAspect));
    // The height is derived again from the rounded width. A 1920x1080 framebuffer gives a width of
    // 607 (from 607.5) and a height of 1079, placed at 656, 0.
    float vh = std::min(h, std::floor(vw / kAspect));
    // A minimised window can have a framebuffer of size zero; the viewport still keeps at least
    // one pixel each way.
    vw = std::max(vw, 1.0f);
    vh = std::max(vh, 1.0f);
    return {std::floor((w - vw) * 0.5f), std::floor((h - vh) * 0.5f), vw, vh};
}

void GlfwWindow::BeginFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, FramebufferWidth(), FramebufferHeight());
    // glClear obeys the scissor box and the depth mask, so state left by the previous frame would
    // leave parts of the colour or depth uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Rect v = GameViewport();
    glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
}

void GlfwWindow::ToggleFullscreen() {
    // A window has a monitor only while fullscreen, so this is the way back to the saved position
    // and size.
    if (glfwGetWindowMonitor(window_)) {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedWidth_, windowedHeight_, GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // Without a monitor or a video mode the window stays as it is.
    if (!mode) return;
    // Saved before the switch, since afterwards GLFW would report the fullscreen placement.
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

Vector2 GlfwWindow::ToGame(double x, double y) const {
    int ww = 1, wh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    // Window coordinates (top-left origin) to framebuffer pixels (bottom-left), which differ on
    // screens that scale windows.
    const float sx = static_cast<float>(FramebufferWidth()) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(FramebufferHeight()) / static_cast<float>(std::max(wh, 1));
    const float fx = static_cast<float>(x) * sx;
    // Flips the y axis. In a 540x960 window with a 1080x1920 framebuffer, the cursor at 270, 240
    // scales to 540, 480 and becomes 540, 1440.
    const float fy = static_cast<float>(FramebufferHeight()) - static_cast<float>(y) * sy;
    const Rect v = GameViewport();
    // Not clamped: a point on the black bars comes out negative or beyond the viewport's size.
    return {fx - v.x, fy - v.y};
}

void GlfwWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    GlfwWindow& self = Of(w);
    if (button != GLFW_MOUSE_BUTTON_LEFT || !self.input_) return;
    double x = 0, y = 0;
    // GLFW's button event carries no position, so the cursor is asked for it.
    glfwGetCursorPos(w, &x, &y);
    const Vector2 p = self.ToGame(x, y);
    if (action == GLFW_PRESS)
        self.input_->PointerDown(p);
    else if (action == GLFW_RELEASE)
        self.input_->PointerUp(p);
}

void GlfwWindow::OnCursor(GLFWwindow* w, double x, double y) {
    GlfwWindow& self = Of(w);
    if (self.input_) self.input_->PointerMove(self.ToGame(x, y));
}

void GlfwWindow::OnKey(GLFWwindow* w, int key, int, int action, int) {
    GlfwWindow& self = Of(w);
    // Handled before the key mapping, so F11 reaches neither the input nor onKeyPressed.
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) {
        self.ToggleFullscreen();
        return;
    }
    const std::optional<Key> k = KeyFromGlfw(key);
    // Repeats are dropped, so a held key counts as one press.
    if (!k || action == GLFW_REPEAT) return;
    if (self.input_) {
        if (action == GLFW_PRESS)
            self.input_->KeyDown(*k);
        else
            self.input_->KeyUp(*k);
    }
    if (action == GLFW_PRESS && self.onKeyPressed) self.onKeyPressed(*k);
}

void GlfwWindow::OnFocus(GLFWwindow* w, int focused) {
    GlfwWindow& self = Of(w);
    // Each of the two events changes its own flag and passes the other on unchanged.
    self.SetAway(!focused, self.minimised_);
}

void GlfwWindow::OnIconify(GLFWwindow* w, int iconified) {
    GlfwWindow& self = Of(w);
    self.SetAway(self.unfocused_, iconified != 0);
}

void GlfwWindow::SetAway(bool focusLost, bool minimised) {
    unfocused_ = focusLost;
    minimised_ = minimised;
    const bool away = unfocused_ || minimised_;
    // Reports only changes of the combined state. Losing focus and then being minimised calls
    // onFocusLost once with true; the call with false comes when both flags are clear again.
    if (away == away_) return;
    away_ = away;
    if (onFocusLost) onFocusLost(away);
}

}  // namespace bulwark
