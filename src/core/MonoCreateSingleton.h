#pragma once
#include "core/BaseMonoSingleton.h"

namespace Tallow::Tools {

/// Scene service found in the scene or created on first use; a second object
/// of the class destroys itself.
template <class T>
class MonoCreateSingleton : public BaseMonoSingleton<T> {
  using Base = BaseMonoSingleton<T>;

 public:
  static T* Instance() {
    engine::Ref<T>& instance = Base::Stored();
    if (!instance) instance = Base::FindInstance();
    if (!instance) instance = Base::CreateInstance();
    return instance.Get();
  }
  /// Whether the stored reference is set; never finds or creates.
  static bool HasInstance() { return static_cast<bool>(Base::Stored()); }
  /// Runs the full lookup, which may find or create.
  bool IsInstance() { return Instance() == static_cast<T*>(this); }
};

}  // namespace Tallow::Tools
