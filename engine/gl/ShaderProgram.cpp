/*
 * The constructor compiles both stages, links them and keeps the program id only when all of that
 * worked; otherwise the id stays 0 and the log tells why. Setters find a uniform's location
 * through a cache and write to whichever program is current, so Use() must come before Set().
 */
#include "engine/gl/ShaderProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator. At least one zero byte is allocated, so an
    // object without a log yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}
}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages have been compiled by now, so errors in both are logged in one run. Deleting
    // shader 0 is ignored by GL, so no check is needed for the one that failed.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("GL shader '" + name_ + "': link failed: " + InfoLog(program, true));
        glDeleteProgram(program);
        return;
    }
    program_ = program;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLuint ShaderProgram::Compile(GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a zero byte.
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("GL shader '" + name_ + "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLint ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint location = program_ ? glGetUniformLocation(program_, uniform) : -1;
    // A missing uniform's -1 is cached as well; GL ignores writes to location -1, so setting it
    // does nothing.
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, Vector2 v) { glUniform2f(Location(uniform), v.x, v.y); }
void ShaderProgram::Set(const char* uniform, Vector3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* uniform, Vector4 v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
void ShaderProgram::Set(const char* uniform, Color c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
void ShaderProgram::Set(const char* uniform, const Matrix4x4& m) {
    // Without transposing, GL takes m.m[0] as the matrix's first column.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m.m[0][0]);
}

}  // namespace engine
