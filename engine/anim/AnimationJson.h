#pragma once
// Strict reading of animation data files: every problem throws LoadError naming
// the file, the JSON path and the reason; unknown keys are errors too.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class AnimationJson {
 public:
  using Json = nlohmann::json;
  explicit AnimationJson(std::string file) : file_(std::move(file)) {}

  const std::string& File() const { return file_; }
  [[noreturn]] void Fail(const std::string& path, const std::string& reason) const;

  Json Parse(std::string_view text) const;
  /// An object with only the given keys.
  const Json& Object(const Json& value, const std::string& path, std::initializer_list<const char*> keys) const;
  const Json& Array(const Json& value, const std::string& path) const;
  /// A member that must be present.
  const Json& Member(const Json& object, const char* key, const std::string& path) const;
  float Number(const Json& value, const std::string& path) const;
  bool Bool(const Json& value, const std::string& path) const;
  std::string String(const Json& value, const std::string& path) const;
  Vec3 Vector(const Json& value, const std::string& path) const;

 private:
  std::string file_;
};

}  // namespace engine
