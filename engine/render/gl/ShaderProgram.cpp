/*
 * Turns a pair of GLSL sources into a linked GL program and sets its uniforms by name. The
 * constructor adapts each source to the context, compiles both stages and links them, and deletes
 * the GL objects made so far before it throws. Location asks GL for a uniform once and answers
 * later calls from its cache. The glUniform calls act on the program in use, so Use must come
 * before Set.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

namespace {

/// The sources are written for desktop GLSL 3.30; WebGL 2 takes the same text as GLSL ES 3.00 with its
/// version line and default precisions.
std::string ForThisContext(const char* source) {
#ifdef __EMSCRIPTEN__
  constexpr std::string_view kDesktop = "#version 330 core\n";
  std::string text(source);
  // A source that does not begin with exactly this line passes through unchanged.
  if (text.compare(0, kDesktop.size(), kDesktop) == 0) {
    text.replace(0, kDesktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;\n");
  }
  return text;
#else
  return source;
#endif
}

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
  const GLuint shader = glCreateShader(stage);
  const std::string text = ForThisContext(source);
  // Points into `text`, which must stay alive until glShaderSource has copied it.
  const char* translated = text.c_str();
  glShaderSource(shader, 1, &translated, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zero byte, so log.data() is a terminated string even when GL reports no
    // log.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log.data());
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* name)
    : name_(name) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource.c_str(), name_);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource.c_str(), name_);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // The attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    // A constructor that throws runs no destructor, so the program is deleted here.
    glDeleteProgram(program_);
    throw std::runtime_error("shader " + name_ + " does not link: " + log.data());
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

GLint ShaderProgram::Location(const char* uniform) {
  auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, uniform);
  // A name the program does not have is cached as -1, which the glUniform calls silently ignore.
  locations_.emplace(uniform, location);
  return location;
}

void ShaderProgram::Set(const char* uniform, const Mat4& value) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
