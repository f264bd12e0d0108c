#pragma once

#include <string>

#include "platform/render/Gl.h"

namespace bulwark {

// One linked shader program. Sources are GLSL ES 3.00 bodies; the "#version 300 es" line and
// the precision are put in front here, so the same text serves WebGL2.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's log in `error`.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint Id() const { return program_; }

private:
    GLuint program_ = 0;
};

}  // namespace bulwark
