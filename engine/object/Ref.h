#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// Untyped part of a handle; field loading and cloning work on it.
struct RefBase {
  ObjectId id;
};

/// Weak handle to a scene object or component. It is "set" while its object
/// exists; once the object is destroyed it tests false, resolves to null and
/// compares equal to no object. No raw pointer to a scene object should
/// outlive the call that fetched it; within a frame a fetched pointer stays valid.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { id = object ? static_cast<const Object*>(object)->Id() : ObjectId{}; }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// A handle of a more derived type, set only when the object is one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return ObjectRegistry::Resolve(id) == ObjectRegistry::Resolve(other.id);
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* object) const { return Get() == object; }
};

}  // namespace engine
