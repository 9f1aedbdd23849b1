#pragma once
// Private to render/.
// A linked GLSL ES 1.00 program with its uniform and attribute locations looked up by name.
#include <string>

#include "render/gl.h"

namespace render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure names the program and stage and carries the driver's log.
    // Attributes are bound to locations in the order given (a null-terminated list).
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               const char* const* attributes, std::string* error);
    void Release();
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace render
