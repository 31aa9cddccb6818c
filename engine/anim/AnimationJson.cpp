/*
 * Checks JSON values one at a time and throws a LoadError at the first that does not fit. Callers
 * pass each value together with its JSON path, which is used only to word errors. Object, Array
 * and Member return references into the caller's document, so that document must outlive them,
 * while Number, Bool, String and Vector return values of their own.
 */
#include "engine/anim/AnimationJson.h"

#include <cmath>

#include "engine/scene/JsonReader.h"
#include "engine/scene/LoadError.h"

namespace engine {

void AnimationJson::Fail(const std::string& path, const std::string& reason) const {
  throw LoadError(file_, path, reason);
}

AnimationJson::Json AnimationJson::Parse(std::string_view text) const { return JsonReader::Parse(text, file_); }

const AnimationJson::Json& AnimationJson::Object(const Json& value, const std::string& path,
                                                 std::initializer_list<const char*> keys) const {
  if (!value.is_object()) Fail(path, "expected an object");
  for (const auto& [key, member] : value.items()) {
    bool known = false;
    for (const char* allowed : keys) known = known || key == allowed;
    if (!known) Fail(path + "/" + key, "unknown field");
  }
  return value;
}

const AnimationJson::Json& AnimationJson::Array(const Json& value, const std::string& path) const {
  if (!value.is_array()) Fail(path, "expected an array");
  return value;
}

const AnimationJson::Json& AnimationJson::Member(const Json& object, const char* key, const std::string& path) const {
  // Uses find because operator[] on a const JSON object must not be given a missing key.
  auto it = object.find(key);
  if (it == object.end()) Fail(path + "/" + key, "missing");
  return *it;
}

float AnimationJson::Number(const Json& value, const std::string& path) const {
  if (!value.is_number()) Fail(path, "expected a number");
  const double number = value.get<double>();
  // The bound lies just under the largest float, about 3.4e38, so the narrowing below cannot
  // overflow. A value such as 1e39 is finite as a double but is still refused.
  if (!std::isfinite(number) || std::fabs(number) > 3.0e38) Fail(path, "number out of range");
  return static_cast<float>(number);
}

bool AnimationJson::Bool(const Json& value, const std::string& path) const {
  if (!value.is_boolean()) Fail(path, "expected true or false");
  return value.get<bool>();
}

std::string AnimationJson::String(const Json& value, const std::string& path) const {
  if (!value.is_string()) Fail(path, "expected a string");
  return value.get<std::string>();
}

Vec3 AnimationJson::Vector(const Json& value, const std::string& path) const {
  if (!value.is_array() || value.size() != 3) Fail(path, "expected [x, y, z]");
  return {Number(value[0], path + "/0"), Number(value[1], path + "/1"), Number(value[2], path + "/2")};
}

}  // namespace engine
