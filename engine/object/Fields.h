#pragma once
// Authored fields. Each component lists them once, in declaration order:
//
//   void Fields(FieldVisitor& f) override {
//     f("speedMove", speedMove);
//     f("playerRB", playerRB);
//   }
//
// The one list serves loading from JSON, cloning in Instantiate and inspecting.
// Field types are described by a FieldType built from FieldTraits<T>; supported:
// bool, integers, float, double, std::string, Vec2/3/4, Quat, Color, enums,
// Ref<T>, asset handles (types with a static Load(path) and a Path()), records
// (types with a Fields(FieldVisitor&) member) and std::vector of any of these.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

namespace engine {

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  Enum,
  Ref,
  Asset,
  Array,
  Record
};

class FieldVisitor;

struct FieldType {
  FieldKind kind;
  const char* typeName;
  // Plain values (everything but Ref, Array and Record): copy assignment.
  void (*assign)(void* dst, const void* src) = nullptr;
  // Int and Enum: through 64 bits, range-checked by the reader.
  int64_t (*getInt)(const void*) = nullptr;
  void (*setInt)(void*, int64_t) = nullptr;
  int64_t minInt = 0;
  int64_t maxInt = 0;
  // Ref: the handle, and whether an object is of the handle's type.
  RefBase* (*asRef)(void*) = nullptr;
  Object* (*accept)(Object*) = nullptr;
  // Asset: load by asset path (throws std::runtime_error), and the path back.
  void (*load)(void*, const std::string&) = nullptr;
  std::string (*path)(const void*) = nullptr;
  // Array.
  const FieldType* element = nullptr;
  size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, size_t) = nullptr;
  void* (*at)(void*, size_t) = nullptr;
  // Record.
  void (*visit)(void*, FieldVisitor&) = nullptr;
};

template <class T, class Enable = void>
struct FieldTraits;  // no field type for T: add a specialisation or a Fields member

template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType type = FieldTraits<T>::Make();
  return type;
}

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  FieldVisitor& operator()(const char* name, T& value) {
    Visit(name, &value, FieldTypeOf<T>());
    return *this;
  }
  virtual void Visit(const char* name, void* field, const FieldType& type) = 0;
};

namespace detail {
template <class T>
void Assign(void* dst, const void* src) {
  *static_cast<T*>(dst) = *static_cast<const T*>(src);
}
template <class T>
FieldType Plain(FieldKind kind, const char* name) {
  FieldType type{kind, name};
  type.assign = &Assign<T>;
  return type;
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static FieldType Make() { return detail::Plain<bool>(FieldKind::Bool, "bool"); }
};
template <>
struct FieldTraits<float> {
  static FieldType Make() { return detail::Plain<float>(FieldKind::Float, "float"); }
};
template <>
struct FieldTraits<double> {
  static FieldType Make() { return detail::Plain<double>(FieldKind::Double, "double"); }
};
template <>
struct FieldTraits<std::string> {
  static FieldType Make() { return detail::Plain<std::string>(FieldKind::String, "string"); }
};
template <>
struct FieldTraits<Vec2> {
  static FieldType Make() { return detail::Plain<Vec2>(FieldKind::Vec2, "Vector2"); }
};
template <>
struct FieldTraits<Vec3> {
  static FieldType Make() { return detail::Plain<Vec3>(FieldKind::Vec3, "Vector3"); }
};
template <>
struct FieldTraits<Vec4> {
  static FieldType Make() { return detail::Plain<Vec4>(FieldKind::Vec4, "Vector4"); }
};
template <>
struct FieldTraits<Quat> {
  static FieldType Make() { return detail::Plain<Quat>(FieldKind::Quat, "Quaternion"); }
};
template <>
struct FieldTraits<Color> {
  static FieldType Make() { return detail::Plain<Color>(FieldKind::Color, "Color"); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static FieldType Make() {
    FieldType type = detail::Plain<T>(FieldKind::Int, "integer");
    type.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
    type.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    type.minInt = static_cast<int64_t>(std::numeric_limits<T>::min());
    type.maxInt = static_cast<int64_t>(std::numeric_limits<T>::max());
    return type;
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static FieldType Make() {
    using U = std::underlying_type_t<T>;
    FieldType type = detail::Plain<T>(FieldKind::Enum, "enum");
    type.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
    type.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(static_cast<U>(v)); };
    type.minInt = static_cast<int64_t>(std::numeric_limits<U>::min());
    type.maxInt = static_cast<int64_t>(std::numeric_limits<U>::max());
    return type;
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static FieldType Make() {
    FieldType type{FieldKind::Ref, "reference"};
    type.asRef = [](void* p) -> RefBase* { return static_cast<Ref<T>*>(p); };
    type.accept = [](Object* o) -> Object* {
      T* typed = dynamic_cast<T*>(o);
      return typed ? static_cast<Object*>(typed) : nullptr;
    };
    return type;
  }
};

template <class T>
concept AssetHandle = requires(T& asset, const std::string& path) {
  { T::Load(path) } -> std::same_as<T>;
  { asset.Path() } -> std::convertible_to<std::string>;
};

template <AssetHandle T>
struct FieldTraits<T> {
  static FieldType Make() {
    FieldType type = detail::Plain<T>(FieldKind::Asset, "asset");
    type.load = [](void* p, const std::string& path) { *static_cast<T*>(p) = T::Load(path); };
    type.path = [](const void* p) { return std::string(static_cast<const T*>(p)->Path()); };
    return type;
  }
};

template <class T>
concept FieldRecord = requires(T& record, FieldVisitor& visitor) {
  record.Fields(visitor);
}
&&!AssetHandle<T>;

template <FieldRecord T>
struct FieldTraits<T> {
  static FieldType Make() {
    FieldType type{FieldKind::Record, "record"};
    type.visit = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); };
    return type;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static FieldType Make() {
    FieldType type{FieldKind::Array, "array"};
    type.element = &FieldTypeOf<T>();
    type.size = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
    type.resize = [](void* p, size_t n) { static_cast<std::vector<T>*>(p)->resize(n); };
    type.at = [](void* p, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(p))[i]; };
    return type;
  }
};

/// Copies one field from a source object to a clone; `remap` maps handles that
/// point inside the cloned hierarchy to their copies (others stay as they are).
void CopyField(const FieldType& type, void* dst, const void* src, ObjectId (*remap)(ObjectId, void*), void* context);
/// Copies every field `visit` lists on a source record onto the same field of the copy, as CopyField does.
void CopyRecord(void (*visit)(void*, FieldVisitor&), void* dst, const void* src, ObjectId (*remap)(ObjectId, void*),
                void* context);

}  // namespace engine
