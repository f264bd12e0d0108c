/*
 * Opens an OpenGL ES 3 context that draws into renderbuffers instead of a window, and copies the
 * picture back. Create picks a display, a configuration and a context and makes it current, then
 * MakeFramebuffer attaches colour and depth. ReadPixels and the destructor make GL calls without
 * making the context current first, so it must still be current on the calling thread. Handles go
 * into the members as they are made, so the destructor can release what a Create that stopped
 * part-way had opened.
 */
#include "platform/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "platform/render/DriverAllocations.h"

namespace bulwark {

namespace {

EGLDisplay SurfacelessDisplay() {
    // Client extensions are queried without a display, as none is open yet; null means the query
    // is not supported.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    return getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                              : EGL_NO_DISPLAY;
}

std::string EglError(const char* what) {
    char code[16];
    // Reading the code also resets it, so this has to run before another EGL call. When a
    // configuration search succeeds but matches nothing, the code is 0x3000, EGL_SUCCESS.
    std::snprintf(code, sizeof code, "0x%04X", eglGetError());
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    if (context_) {
        // GL objects go while the context is still current; names still at 0 are ignored.
        glDeleteFramebuffers(1, &framebuffer_);
        GLuint buffers[2] = {color_, depth_};
        glDeleteRenderbuffers(2, buffers);
        // EGL puts off destroying a context that is current, so it is released first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    if (surface_) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
}

bool OffscreenContext::Create(int width, int height, std::string& error) {
    [[maybe_unused]] DriverAllocations driver;
    width_ = width;
    height_ = height;
    bool surfaceless = true;
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    // A surfaceless display may exist and still fail to initialize; both cases fall back to the
    // default display.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        surfaceless = false;
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            error = EglError("opening an EGL display");
            return false;
        }
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = EglError("choosing OpenGL ES");
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        error = EglError("finding an OpenGL ES 3 configuration");
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (!context_) {
        error = EglError("creating an OpenGL ES 3.0 context");
        return false;
    }
    if (!surfaceless) {
        // The surface just lets the context become current. Drawing goes to the framebuffer, so 16
        // x 16 does for any picture size.
        const EGLint pbuffer[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display, config, pbuffer);
        if (!surface_) {
            error = EglError("creating a pbuffer");
            return false;
        }
    }
    if (!eglMakeCurrent(display, surface_ ? surface_ : EGL_NO_SURFACE, surface_ ? surface_ : EGL_NO_SURFACE, context_)) {
        error = EglError("making the context current");
        return false;
    }
    return MakeFramebuffer(error);
}

bool OffscreenContext::MakeFramebuffer(std::string& error) {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "a " + std::to_string(width_) + "x" + std::to_string(height_) + " framebuffer could not be made";
        return false;
    }
    // The viewport starts at the surface's size, 16 x 16 with the pbuffer, so it has to be set to
    // the picture's.
    glViewport(0, 0, width_, height_);
    return true;
}

std::vector<std::uint8_t> OffscreenContext::ReadPixels() const {
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Rows must come without padding to match the row size used below; at an alignment of 8, a
    // width of 3 would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    // GL returns the bottom row first. With a height of 3, output row 0 comes from row 2 and
    // output row 2 from row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(topDown.data() + static_cast<size_t>(y) * row, bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
    return topDown;
}

}  // namespace bulwark
