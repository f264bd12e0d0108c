#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Gl.h"

namespace bulwark {

// An OpenGL ES 3.0 context with no window: EGL on Mesa's surfaceless platform (no display
// needed), else the default display with a tiny pbuffer. Frames go into a framebuffer of the
// asked size, which can be read back.
class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current with a width x height framebuffer bound; false with the reason.
    bool Create(int width, int height, std::string& error);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The framebuffer's pixels, RGBA, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    bool MakeFramebuffer(std::string& error);

    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    void* surface_ = nullptr;  // EGLSurface, when a pbuffer was needed
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace bulwark
