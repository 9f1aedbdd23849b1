/*
 * Turns a vertex and a fragment source into one linked GL program owned by the object. Build
 * compiles each stage, binds attribute locations, links, and stores the program only once linking
 * has succeeded. GL calls are made throughout, the destructor's included, so the context must
 * still be current when a built program is destroyed.
 */
#include "render/shader_program.h"

#include <vector>

namespace render {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the terminating null, so 0 or 1 means there is no text. One zero
    // byte is kept even then, which makes buf.data() a valid empty string.
    std::vector<char> buf(len > 1 ? len : 1, '\0');
    if (len > 1) glGetShaderInfoLog(shader, len, nullptr, buf.data());
    return buf.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& what, std::string* error) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error) *error = what + ": " + ShaderLog(s);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    Release();
}

void ShaderProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          const char* const* attributes, std::string* error) {
    // The old program goes first, so a failed Build leaves id() at 0.
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, "shader " + name + " (vertex)", error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, "shader " + name + " (fragment)", error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Bindings take effect at link time, so this has to precede glLinkProgram.
    for (GLuint i = 0; attributes && attributes[i]; ++i) glBindAttribLocation(p, i, attributes[i]);
    glLinkProgram(p);
    // An attached shader is only marked here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> buf(len > 1 ? len : 1, '\0');
        if (len > 1) glGetProgramInfoLog(p, len, nullptr, buf.data());
        if (error) *error = "shader " + name + " (link): " + buf.data();
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

}  // namespace render
