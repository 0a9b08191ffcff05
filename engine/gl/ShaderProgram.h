// ShaderProgram: one linked GLSL program (vertex + fragment) with its uniform locations looked up
// once. Needs a current GL context for its whole life.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/gl/GlApi.h"

namespace engine {

class ShaderProgram {
public:
    // Compiles and links; on failure Valid() is false and the cause is logged with `name`.
    ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }

    // -1 when the program has no such (active) uniform.
    GLint Location(const char* uniform);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, Vector2 value);
    void Set(const char* uniform, Vector3 value);
    void Set(const char* uniform, Vector4 value);
    void Set(const char* uniform, Color value);
    void Set(const char* uniform, const Matrix4x4& value);

private:
    GLuint Compile(GLenum stage, std::string_view source);

    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
