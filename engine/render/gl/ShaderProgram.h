#pragma once
#include <string>
#include <unordered_map>

#include "engine/math/Math.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

/// A linked vertex + fragment program. Needs a current GL context; throws
/// std::runtime_error with the compiler's log when a stage does not build.
class ShaderProgram {
 public:
  ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* name);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  /// `uniform` must be a string literal (its address is the cache key).
  GLint Location(const char* uniform);

  void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
  void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
  void Set(const char* uniform, const Vec2& value) { glUniform2f(Location(uniform), value.x, value.y); }
  void Set(const char* uniform, const Vec3& value) { glUniform3f(Location(uniform), value.x, value.y, value.z); }
  void Set(const char* uniform, const Vec4& value) {
    glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
  }
  void Set(const char* uniform, const Mat4& value);

 private:
  GLuint program_ = 0;
  std::string name_;
  // Keyed by the literal's address: uniform names are string literals.
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace engine
