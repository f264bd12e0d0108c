/*
 * Turns two shader bodies into a linked program. Build compiles the vertex and then the fragment
 * stage through Compile, links them and keeps only the program; each failure releases what was
 * made so far and names the stage in the error. A GL context must be current for all of this,
 * including destruction.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace bulwark {

namespace {

// GLSL ES has no default precision for floats in fragment shaders or for sampler2DShadow, so
// bodies can use both without qualifiers.
constexpr const char* kPrelude = "#version 300 es\nprecision highp float;\nprecision mediump sampler2DShadow;\n";

GLuint Compile(GLenum kind, const char* body, std::string& log) {
    GLuint shader = glCreateShader(kind);
    const char* parts[2] = {kPrelude, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminator. At least one zeroed byte is kept, so a
        // missing log reads as an empty string.
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, log);
    if (!vs) {
        error = std::string("shader ") + name + " (vertex): " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string("shader ") + name + " (fragment): " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Shaders still attached are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program_, length, nullptr, text.data());
        error = std::string("shader ") + name + " (link): " + text.data();
        glDeleteProgram(program_);
        // Zero keeps the destructor from deleting the program a second time.
        program_ = 0;
        return false;
    }
    return true;
}

}  // namespace bulwark
